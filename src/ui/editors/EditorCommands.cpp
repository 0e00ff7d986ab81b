/*
 * Carries out the main window's editor requests by opening modal dialogs and writing their results
 * into the batch held in the application context. Open drops every request while a run is going.
 * Each handler finds the 1-based number of the selected list line, runs its dialog, stores the
 * draft and refreshes the window. Parameter set changes rebuild the jobs, output changes only tell
 * the window that outputs changed, and the base case and options mark the batch as changed. Slow
 * steps run under a busy cursor scoped to their block.
 */
#include "ui/editors/EditorCommands.h"

#include <QInputDialog>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/BatchOptions.h"
#include "app/ClassFileLists.h"
#include "app/OutputEditing.h"
#include "app/ParameterSetEditing.h"
#include "batch/BatchJobs.h"
#include "modelinput/AllowedParameters.h"
#include "run/AppContext.h"
#include "run/BatchFile.h"
#include "services/BatchErrors.h"
#include "services/BusyCursor.h"
#include "services/IniAccess.h"
#include "services/MessageSink.h"
#include "services/ReportMessage.h"
#include "ui/editors/frmAbout.h"
#include "ui/editors/frmBaseCase.h"
#include "ui/editors/frmOptions.h"
#include "ui/editors/frmOutputDef.h"
#include "ui/editors/frmParDef.h"

namespace vld {

// The window is the QObject parent, so this object is destroyed with it. A double-click on a
// parameter line opens that set's editor, the same as the edit command.
EditorCommands::EditorCommands(MainWindow& window, AppContext& ctx)
    : QObject(&window), window_(window), ctx_(ctx) {
    connect(&window_, &MainWindow::editorRequested, this, &EditorCommands::Open);
    connect(window_.Widgets().Parameters, &QListWidget::itemDoubleClicked, this,
            [this] { Open(MainWindow::Editor::ParameterSetEdit); });
}

void EditorCommands::Open(MainWindow::Editor editor) {
    // No command acts while the window reports a run in progress.
    if (window_.Running()) {
        return;
    }
    using E = MainWindow::Editor;
    switch (editor) {
        case E::ParameterSetAdd:
        case E::ParameterSetEdit:
            return EditParameterSet(editor == E::ParameterSetAdd);
        case E::ParameterSetDelete:
            return DeleteParameterSet();
        case E::OutputAdd:
        case E::OutputEdit:
            return EditOutput(editor == E::OutputAdd);
        case E::OutputDelete:
            return DeleteOutput();
        case E::BaseCase:
            return BrowseBaseCase();
        case E::Options:
            return EditOptions();
        case E::About:
            return ShowAbout();
    }
}

// The 1-based set or output of the list's selected line; 0 when none is selected.
int EditorCommands::SelectedItem(bool parameterList) const {
    const QListWidget* list = parameterList ? window_.Widgets().Parameters : window_.Widgets().Outputs;
    // A current row below 0 means no line is selected even when the list has lines. The number
    // comes from the item's UserRole data, not from its row.
    const QListWidgetItem* line = list->currentRow() >= 0 ? list->currentItem() : nullptr;
    return line ? line->data(Qt::UserRole).toInt() : 0;
}

// ---- Parameter sets ----

void EditorCommands::DeleteParameterSet() {
    const int set = SelectedItem(true);
    if (set == 0) {
        return;
    }
    {
        // The busy cursor ends with the block, before the window refreshes.
        const BusyCursor busy(*ctx_.Observer);
        vld::DeleteParameterSet(ctx_.Messages, ctx_.Batch, set);
    }
    window_.RefreshFromBatch();
}

void EditorCommands::EditParameterSet(bool add) {
    // An add takes the number after the last set. With 3 sets the new one is 4, and it is only
    // created once the dialog is confirmed.
    const int set = add ? ctx_.Batch.NumberOfParameters() + 1 : SelectedItem(true);
    if (set == 0) {
        return;
    }
    // The allowed parameters are loaded on the first edit and reused until a new base case clears
    // the flag.
    if (!ctx_.AllowedParametersLoaded) {
        const BusyCursor busy(*ctx_.Observer);
        GetAllowedParameters(ctx_.Messages, *ctx_.FileNames, ctx_.Batch, ctx_.AllowedParameters,
                             ctx_.RRLists);
        ctx_.AllowedParametersLoaded = true;
    }
    const cCase& base = ctx_.Environment.CurrentCase;
    frmParDef editor(
        &window_, {&ctx_.Messages, &ctx_.AllowedParameters, ctx_.Environment.Maindir, base.ProjectDir,
                   ctx_.Batch.CaseDir, [this](enmSubParType type) { return DefinitionLabels(ctx_, type); }});
    editor.SetShowTableFlipped(ctx_.Environment.ShowTablesFlipped);
    SeriesLookup lookup;
    // A new set starts from the editor's empty draft and an empty lookup. An existing set loads
    // its draft and its series lookup.
    if (!add) {
        const ParameterSet& existing = ctx_.Batch.Parameters[static_cast<std::size_t>(set - 1)];
        editor.Load(DraftOf(existing));
        lookup = SeriesLookupOf(existing);
    }
    editor.exec();
    // A cancel leaves the batch untouched, even for an add, because the new set has not been
    // appended yet.
    if (editor.Cancelled()) {
        return;
    }
    if (add) {
        // The set is appended here so that set - 1 indexes it. With 3 sets, set 4 lands at index
        // 3.
        ctx_.Batch.Parameters.emplace_back();
    }
    // StoreParameterSet uses this to ask the user for text. A cancelled prompt gives an empty
    // string.
    const AskText ask = [this](const std::string& prompt, const std::string& title) {
        return QInputDialog::getText(&window_, QString::fromStdString(title), QString::fromStdString(prompt))
            .toStdString();
    };
    StoreParameterSet(ctx_.Batch.Parameters[static_cast<std::size_t>(set - 1)], editor.Draft(), lookup, ask);
    {
        const BusyCursor busy(*ctx_.Observer);
        // The jobs are rebuilt from the sets after each stored change.
        GenerateJobs(ctx_.Messages, ctx_.Batch, ClearBatchDataStructure);
    }
    window_.RefreshFromBatch();
}

// ---- Outputs ----

void EditorCommands::DeleteOutput() {
    const int output = SelectedItem(false);
    if (output == 0) {
        return;
    }
    // Deleting only marks the output. ItemsDeleted records that the batch now holds marked items.
    ctx_.Batch.Outputs[static_cast<std::size_t>(output - 1)].Deleted = true;
    ctx_.Batch.ItemsDeleted = true;
    window_.OutputsChanged(true);
}

void EditorCommands::EditOutput(bool add) {
    const int output = add ? ctx_.Batch.NumberOfOutputVariables() + 1 : SelectedItem(false);
    if (output == 0) {
        return;
    }
    // Any exception from the editor or the store is reported as an error message and does not
    // leave the handler.
    try {
        frmOutputDef editor(&window_, ctx_);
        if (!add) {
            editor.Load(DraftOf(ctx_.Batch.Outputs[static_cast<std::size_t>(output - 1)]));
        }
        editor.exec();
        if (editor.Cancelled()) {
            return;
        }
        if (add) {
            ctx_.Batch.Outputs.emplace_back();
        }
        // The job count and the decimal separator are passed along with the draft.
        StoreOutput(ctx_.Batch.Outputs[static_cast<std::size_t>(output - 1)], editor.Draft(),
                    ctx_.Batch.NumberOfJobs, ctx_.Environment.DecimalSeparator);
        window_.OutputsChanged(false);
    } catch (...) {
        ReportMessage(ctx_.Messages, "Error in routine 'cmdOutput_Click': " + CurrentFailure().description(),
                      MsgBox::Exclamation, "", Level::Error, true);
    }
}

// ---- Base case, options, about ----

void EditorCommands::BrowseBaseCase() {
    // StoreWorkDir is set before the chooser opens, so it stays set even when the choice is
    // cancelled.
    ctx_.Batch.StoreWorkDir = true;
    frmBaseCase chooser(&window_);
    {
        const BusyCursor busy(*ctx_.Observer);
        // Maindir and the project extension come from the program's ini file. They must be set
        // before LoadProjectsWithCases, which reads them.
        chooser.SetMaindir(IniAccess::ReadIniValue("General", "Maindir", "\\veldo", ctx_.ProgramIniFile));
        chooser.SetProjectExt(IniAccess::ReadIniValue("General", "ProjectExt", "lit", ctx_.ProgramIniFile));
        chooser.LoadProjectsWithCases(ctx_.Messages, *ctx_.FileNames);
    }
    chooser.exec();
    const std::optional<cCase> chosen = chooser.ChosenCase();
    // Either check alone keeps the current case when nothing was chosen.
    if (chooser.Cancelled() || !chosen) {
        return;
    }
    ctx_.Environment.CurrentCase = *chosen;
    std::string display;
    // display receives the base case text shown in the window.
    ApplyBaseCaseTo(ctx_, ctx_.Batch, display);
    const MainWidgets& widgets = window_.Widgets();
    widgets.BaseCase->setPlainText(QString::fromStdString(display));
    // Adding sets and outputs becomes possible once a base case exists.
    widgets.ParameterAdd->setEnabled(true);
    widgets.OutputAdd->setEnabled(true);
    // This forces the next parameter edit to reload the allowed parameters for the new case.
    ctx_.AllowedParametersLoaded = false;
    // A new base case changes what the batch runs: it has to be saved.
    window_.SetChanged(true);
}

void EditorCommands::EditOptions() {
    // The dialog starts from the current options. Only a confirmed dialog applies its options and
    // marks the batch changed.
    frmOptions options(&window_, BatchOptionsOf(ctx_), ctx_.Settings.StoreWorkDirFilesExt);
    options.exec();
    if (options.Cancelled()) {
        return;
    }
    ApplyBatchOptions(ctx_, options.Options());
    window_.SetChanged(true);
}

void EditorCommands::ShowAbout() {
    frmAbout about(&window_, ctx_);
    about.exec();
}

}  // namespace vld
