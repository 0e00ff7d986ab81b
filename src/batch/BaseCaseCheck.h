#pragma once

namespace vld {

struct AppContext;

// Confirms that the project and the base case of CurrentCase exist, making their directories absolute
// against Maindir. A case that moved inside the project is found again by its name and replaces
// CurrentCase. Always true when the program runs without the case manager.
bool CheckProjectAndCase(AppContext& ctx);

}  // namespace vld
