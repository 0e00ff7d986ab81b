/*
 * Builds the run's default job steps as callbacks bound to their library routines: the per-job
 * input update, results collection, state file writing, longitudinal profiles and map stacks. Each
 * callback receives the app context when it is called and passes on its messages, together with
 * the paths the batch and context give. The input-update callback holds one network baseline that
 * every job of the run shares.
 */
#include "base/PathUtilities.h"
#include "modelinput/JobInputUpdate.h"
#include "modelinput/dams/NetworkBaseline.h"
#include "run/AppContext.h"
#include "run/JobLoopSteps.h"
#include "run/JobNetworkFactory.h"
#include "run/MapStackExport.h"
#include "run/ProfileExport.h"
#include "run/ResultFilePaths.h"
#include "run/ResultsCollection.h"
#include "run/StateFileExport.h"

namespace vld {

JobLoopSteps DefaultJobLoopSteps() {
    JobLoopSteps steps;
    // The steps serve one run: its jobs share the network files kept at the first of them.
    auto keptNetwork = std::make_shared<NetworkBaseline>();
    steps.UpdateDataFilesForCurrentJob = [keptNetwork](AppContext& ctx, BatchDefinition& batch, int job) {
        // A local copy of the context's job input, so the network factory and the kept baseline
        // are set for this call only.
        JobInputSettings settings = ctx.JobInput();
        settings.CreateNetwork = MapToolNetworkFactory(ctx, batch);
        settings.KeptNetwork = keptNetwork.get();
        return UpdateDataFilesForCurrentJob(ctx.Messages, settings, batch, job, ctx.RainEvent);
    };
    steps.GetAndStoreResults = GetAndStoreResults;
    steps.WriteXMLStateFile = [](AppContext& ctx, const std::string& file, Timestamp stateTime,
                                 const std::vector<StateDefinition>& states) {
        return WriteXMLStateFile(ctx.Messages, file, stateTime, states);
    };
    steps.CreateLongProfile = [](AppContext& ctx, const BatchDefinition& batch, int profileOutput) {
        // The result files the last job's simulation wrote into the case manager's work directory.
        auto resultFile = [&](int row) {
            const std::string name = OutputOptionFileName(ctx, row);
            // An empty name stays empty, so an output option without a file does not become the
            // bare work directory path.
            return name.empty() ? name : JoinPath(batch.CmtWorkDir, name);
        };
        return CreateLongProfile(
            ctx.Messages, batch.LongitudinalProfileOutputs[static_cast<std::size_t>(profileOutput) - 1],
            profileOutput, {ctx.ExportMaindir(), resultFile});
    };
    steps.CreateMapStack = [](AppContext& ctx, const MapStack& stack, const BatchDefinition& batch) {
        return CreateMapStack(ctx.Messages, stack,
                              {batch.SettingsFile, JoinPath(batch.CaseDir, ctx.FileNames->WQ_2D_Quelna1Dat),
                               ctx.ExportMaindir(), batch.StartTime, batch.EndTime});
    };
    return steps;
}

}  // namespace vld
