/*
 * Builds the "Output Definition" dialog, filling the data file and function lists from the
 * application context and the format list with three fixed entries. Picking a file, either by the
 * user or through Load, clears the location and parameter lists, resolves the file's path, reads
 * its ids and refills both lists, with each id's 1-based position in the file as item data. Load
 * must set the file before the location and parameter, because those lists are only filled once
 * FileChosen has run. Draft reads the fields back, and Confirm checks them before the dialog
 * closes.
 */
#include "ui/editors/frmOutputDef.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "run/AppContext.h"
#include "run/ResultFilePaths.h"
#include "services/BatchErrors.h"
#include "services/MessageSink.h"
#include "services/ReportMessage.h"
#include "ui/editors/ctlCombo.h"

namespace vld {

namespace {

// Sets the object name and hands back the same pointer, so each widget is created and named in one
// expression.
template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
    widget->setObjectName(name);
    return widget;
}

}  // namespace

frmOutputDef::frmOutputDef(QWidget* parent, AppContext& ctx) : CancellableDialog(parent), ctx_(ctx) {
    setObjectName("frmOutputDef");
    setWindowTitle("Output Definition");
    identification_ = Named(new QLineEdit(this), "txtIdentification");
    file_ = Named(new QComboBox(this), "cmbFile");
    location_ = Named(new ctlCombo(this), "cboLocation");
    parameter_ = Named(new ctlCombo(this), "cboParameter");
    timeShift_ = Named(new QLineEdit("0", this), "txtTimeShift");
    timeShift_->setMaxLength(20);
    function_ = Named(new QComboBox(this), "cmbFunction");
    format_ = Named(new QComboBox(this), "cmbFormat");
    format_->addItems({"HIS file (*.his)", "ASCII file (*.prn)", "FLOX PI XML file (*.xml)"});
    format_->setCurrentIndex(0);

    // The item data is the choice's row, which Load and Draft use as FileIdx and FileChosen passes
    // to GetHisFileName.
    for (const DataFileChoice& choice : DataFileChoices(ctx_)) {
        file_->addItem(QString::fromStdString(choice.Description), choice.Row);
    }
    // Starts with no file, so the location and parameter lists stay empty until one is picked.
    file_->setCurrentIndex(-1);
    for (const OutputFunction& function : ctx_.Settings.OutputFunctions) {
        function_->addItem(QString::fromStdString(function.Description),
                           static_cast<int>(function.FunctionIdx));
    }
    function_->setCurrentIndex(-1);

    auto* form = new QFormLayout;
    form->addRow("Identification", identification_);
    form->addRow("Data File", file_);
    form->addRow("ID of location", location_);
    form->addRow("Parameter Index", parameter_);
    form->addRow("Time Shift in days", timeShift_);
    form->addRow("Function", function_);
    form->addRow("Output file format:", format_);
    QPushButton* ok = nullptr;
    QHBoxLayout* buttons = OkCancelRow(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setMinimumWidth(60 * fontMetrics().averageCharWidth());

    // activated fires only on a user's pick, not on setCurrentIndex, which is why Load calls
    // FileChosen itself.
    connect(file_, &QComboBox::activated, this, &frmOutputDef::FileChosen);
    connect(ok, &QPushButton::clicked, this, &frmOutputDef::Confirm);
}

// The lists show the ids sorted; their item data keep the file's order.
void frmOutputDef::FileChosen(int entry) {
    try {
        // Clearing first means an empty path or a failed read leaves both lists empty rather than
        // showing the previous file's ids.
        location_->Clear();
        parameter_->Clear();
        if (entry < 0) {
            return;
        }
        const std::string path = GetHisFileName(ctx_, file_->itemData(entry).toInt());
        if (path.empty()) {
            return;
        }
        const std::optional<ResultFileIds> ids = ReadResultFileIds(ctx_.Messages, files_, path);
        if (!ids) {
            return;
        }
        // Pairs each id with its 1-based position; for example {"A","B"} becomes ("A",1) and
        // ("B",2).
        const auto numbered = [](const std::vector<std::string>& texts) {
            std::vector<std::pair<std::string, int>> items;
            for (std::size_t i = 0; i < texts.size(); ++i) {
                items.emplace_back(texts[i], static_cast<int>(i) + 1);
            }
            return items;
        };
        location_->AddItems(numbered(ids->Locations));
        parameter_->AddItems(numbered(ids->Parameters));
    } catch (...) {
        // Any failure is reported as an error naming the procedure instead of leaving the slot.
        ReportMessage(ctx_.Messages,
                      ProcedureErrorText(CurrentFailure(), "cmbFile_Click of Form frmOutputDef"),
                      MsgBox::Information, "", Level::Error, true);
    }
}

void frmOutputDef::Load(const OutputDraft& draft) {
    identification_->setText(QString::fromStdString(draft.Identification));
    timeShift_->setText(QString::fromStdString(draft.TimeShiftText));
    if (draft.FileIdx) {
        // findData gives -1 for a row no longer offered, and FileChosen(-1) then only clears the
        // lists.
        file_->setCurrentIndex(file_->findData(*draft.FileIdx));
        FileChosen(file_->currentIndex());
    }
    if (draft.FunctionIdx) {
        function_->setCurrentIndex(function_->findData(*draft.FunctionIdx));
    }
    format_->setCurrentIndex(draft.FormatIdx);
    // The location is matched by its text and the parameter by its item data (its 1-based
    // position), mirroring how Draft reads them.
    location_->SetIndexByText(draft.LocationId);
    parameter_->SetIndexByItemData(draft.ParamIdx);
}

OutputDraft frmOutputDef::Draft() const {
    OutputDraft draft;
    draft.Identification = identification_->text().toStdString();
    draft.LocationId = location_->GetSelectedItem();
    draft.ParamIdx = parameter_->GetSelectedItemData();
    draft.TimeShiftText = timeShift_->text().toStdString();
    // FileIdx and FunctionIdx stay unset when nothing is selected, so Load can tell "none" from
    // row 0.
    if (file_->currentIndex() >= 0) {
        draft.FileIdx = file_->currentData().toInt();
    }
    if (function_->currentIndex() >= 0) {
        draft.FunctionIdx = function_->currentData().toInt();
    }
    draft.FormatIdx = format_->currentIndex();
    return draft;
}

void frmOutputDef::Confirm() {
    std::string problem;
    // Missing selections are reported before the identification; an identification of only spaces
    // counts as empty.
    if (location_->currentIndex() < 0 || parameter_->currentIndex() < 0) {
        problem = "Not all items are entered";
    } else if (identification_->text().trimmed().isEmpty()) {
        problem = "No Identification specified";
    }
    if (!problem.empty()) {
        ReportMessage(ctx_.Messages, problem, MsgBox::Exclamation, "", Level::Info, true);
        // Returning without Confirmed keeps the dialog open for correction.
        return;
    }
    Confirmed();
}

}  // namespace vld
