#pragma once

namespace vld {

struct AppContext;
struct BatchDefinition;
struct ProcessingActivities;
class GeneralComplexType;
class ParametersComplexType;
class JobsComplexType;
class OutputsComplexType;
class ProcessingActivitiesComplexType;
class StatesComplexType;
class SideviewComplexType;
class veldoAdvancedBatch;

// The XML batch file: moves a BatchDefinition between memory and a veldoAdvancedBatch document.

// Reads the batch from its BatchFile. False when the file does not exist (no message), when the
// document cannot be loaded or when the base case cannot be confirmed. A part that fails to read is
// reported by its reader and the load goes on. An element that is absent leaves its part of the
// batch as it was.
bool Load_XML_File(AppContext& ctx, BatchDefinition& batch);
// Builds the document and writes it to the batch's BatchFile. Failures are reported.
void Write_XML_File(AppContext& ctx, BatchDefinition& batch);

// One reader and one writer per document part; each reports its own failure.
void Read_XML_General(AppContext& ctx, BatchDefinition& batch, const GeneralComplexType& general);
void Write_XML_General(AppContext& ctx, BatchDefinition& batch, GeneralComplexType& general);
void Read_XML_SideViewPaths(AppContext& ctx, BatchDefinition& batch, const SideviewComplexType& paths);
void Write_XML_SideViewPaths(AppContext& ctx, const BatchDefinition& batch, SideviewComplexType& paths);
void Read_XML_Parameters(AppContext& ctx, BatchDefinition& batch, const ParametersComplexType& parameters);
void Write_XML_Parameters(AppContext& ctx, const BatchDefinition& batch, ParametersComplexType& parameters);
void Read_XML_Jobs(AppContext& ctx, BatchDefinition& batch, const JobsComplexType& jobs);
void Write_XML_Jobs(AppContext& ctx, BatchDefinition& batch, JobsComplexType& jobs);
void Read_XML_Outputs(AppContext& ctx, BatchDefinition& batch, const OutputsComplexType& outputs);
void Write_XML_Outputs(AppContext& ctx, const BatchDefinition& batch, OutputsComplexType& outputs);
void Read_XML_Activities(AppContext& ctx, ProcessingActivities& activities,
                         const ProcessingActivitiesComplexType& element);
void Write_XML_Activities(AppContext& ctx, const ProcessingActivities& activities,
                          ProcessingActivitiesComplexType& element);
void Read_XML_States(AppContext& ctx, BatchDefinition& batch, const StatesComplexType& states);
void Write_XML_States(AppContext& ctx, const BatchDefinition& batch, StatesComplexType& states);
void Read_XML_Profiles(AppContext& ctx, BatchDefinition& batch, const veldoAdvancedBatch& root);
void Write_XML_Profiles(AppContext& ctx, const BatchDefinition& batch, veldoAdvancedBatch& root);
void Read_XML_MapStack(AppContext& ctx, BatchDefinition& batch, const veldoAdvancedBatch& root);
void Write_XML_oMapStack(AppContext& ctx, const BatchDefinition& batch, veldoAdvancedBatch& root);

}  // namespace vld
