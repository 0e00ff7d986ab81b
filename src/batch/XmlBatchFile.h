#pragma once

#include "batch/BatchEnvironment.h"

namespace vld {

struct Reporter;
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
class ItemBudget;

// The XML batch file: moves a BatchDefinition between memory and a veldoAdvancedBatch document.

// Reads the batch from its BatchFile, and the values the file carries into the environment. False when
// the file does not exist (no message), when the document cannot be loaded or when the base case is not
// confirmed. A part that fails to read is
// reported by its reader and the load goes on. An element that is absent leaves its part of the
// batch as it was.
bool Load_XML_File(Reporter& messages, BatchEnvironment& environment, BatchDefinition& batch,
                   const ConfirmBaseCase& confirmBaseCase);
// Builds the document and writes it to the batch's BatchFile. Failures are reported; false when the
// file was not written.
bool Write_XML_File(Reporter& messages, const BatchEnvironment& environment, BatchDefinition& batch);

// One reader and one writer per document part; each reports its own failure.
void Read_XML_General(Reporter& messages, BatchEnvironment& environment, BatchDefinition& batch,
                      const GeneralComplexType& general);
void Write_XML_General(Reporter& messages, const BatchEnvironment& environment, BatchDefinition& batch,
                       GeneralComplexType& general);
void Read_XML_SideViewPaths(Reporter& messages, BatchDefinition& batch, const SideviewComplexType& paths);
void Write_XML_SideViewPaths(Reporter& messages, const BatchDefinition& batch, SideviewComplexType& paths);
void Read_XML_Parameters(Reporter& messages, BatchDefinition& batch, const ParametersComplexType& parameters);
void Write_XML_Parameters(Reporter& messages, const BatchDefinition& batch,
                          ParametersComplexType& parameters);
// The jobs take their class indexes from the budget of the file (ItemBudget).
void Read_XML_Jobs(Reporter& messages, BatchDefinition& batch, const JobsComplexType& jobs,
                   ItemBudget& budget);
void Write_XML_Jobs(Reporter& messages, BatchDefinition& batch, JobsComplexType& jobs);
void Read_XML_Outputs(Reporter& messages, BatchDefinition& batch, const OutputsComplexType& outputs);
void Write_XML_Outputs(Reporter& messages, const BatchDefinition& batch, OutputsComplexType& outputs);
void Read_XML_Activities(Reporter& messages, ProcessingActivities& activities,
                         const ProcessingActivitiesComplexType& element);
void Write_XML_Activities(Reporter& messages, const ProcessingActivities& activities,
                          ProcessingActivitiesComplexType& element);
void Read_XML_States(Reporter& messages, BatchDefinition& batch, const StatesComplexType& states);
void Write_XML_States(Reporter& messages, const BatchDefinition& batch, StatesComplexType& states);
void Read_XML_Profiles(Reporter& messages, BatchDefinition& batch, const veldoAdvancedBatch& root);
void Write_XML_Profiles(Reporter& messages, const BatchDefinition& batch, veldoAdvancedBatch& root);
void Read_XML_MapStack(Reporter& messages, BatchDefinition& batch, const veldoAdvancedBatch& root);
void Write_XML_oMapStack(Reporter& messages, const BatchDefinition& batch, veldoAdvancedBatch& root);

}  // namespace vld
