/*
 * Builds a factory that, for each job's work directory, makes a clsWevlon network with the
 * batch-level settings, only the work directory changed, and hands it a callback that creates a
 * ShellMapToolClient when invoked. The settings are copied into the factory, and the observer is
 * kept only as a pointer.
 */
#include "run/JobNetworkFactory.h"

#include "network/ShellMapToolClient.h"
#include "network/clsWevlon.h"
#include "run/AppContext.h"

namespace vld {

std::function<std::unique_ptr<JobNetwork>(Reporter&, const std::string&)> MapToolNetworkFactory(
    AppContext& ctx, const BatchDefinition& batch) {
    const MapToolCallSettings call{ctx.Settings.MapToolCall, ctx.Settings.MapToolCallRtnFile};
    const WevlonSettings where{"", ctx.Settings.WvnmerdIni, ctx.ProgramIniFile, batch.CmtWorkDir};
    RunObserver* observer = ctx.Observer;
    return [call, where, observer](Reporter& messages,
                                   const std::string& workDir) -> std::unique_ptr<JobNetwork> {
        WevlonSettings settings = where;
        settings.WorkDir = workDir;
        // The client callback holds messages by reference and dereferences observer when called,
        // so the Reporter and ctx.Observer must outlive every network made here.
        return std::make_unique<clsWevlon>(messages, settings, [&messages, observer, call] {
            return std::make_unique<ShellMapToolClient>(messages, *observer, call);
        });
    };
}

}  // namespace vld
