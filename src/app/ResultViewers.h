#pragma once

namespace vld {

struct AppContext;

// Popup "&View results": opens the saved result file of an output (1-based) in the result viewer named
// by [General] HisViewer of the program ini, and returns when the viewer ends.
void ViewResults(AppContext& ctx, int output);

// Popup "&View joblist": offers the job table of the batch's data path and opens it in the viewer named
// by [General] AsciiViewer.
void ViewJobList(AppContext& ctx);

}  // namespace vld
