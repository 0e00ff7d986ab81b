/*
 * Edits a parameter set: a list of chosen inputs, a class count and a grid holding one value per
 * input and class. The flag gridFlipped_ decides whether inputs are columns and classes rows or
 * the reverse, and small helpers turn an (input, class) pair into a model index and back, so the
 * other methods never check the orientation themselves. Adding or deleting an input inserts or
 * removes the matching grid line at the same position, keeping list position i and grid input i
 * aligned. Flipping is only offered with one class, and FlipTable rebuilds the model while
 * carrying over that class's values. A right-click on a cell offers a list of files or definitions
 * whose chosen values go into the cell or into the input's successive classes.
 */
#include "ui/editors/frmParDef.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "app/ClassFileLists.h"
#include "services/MessageSink.h"
#include "services/ReportMessage.h"
#include "ui/editors/frmParameter.h"

namespace vld {

namespace {

// Item data roles on the input list's lines: the input's type and its description.
constexpr int kTypeRole = Qt::UserRole;
constexpr int kDescriptionRole = Qt::UserRole + 1;
// Upper bound of the class spin box; Load clamps incoming counts into 1 to this value.
constexpr int kMostClasses = 100000;

// Relies on the enum's order: every type whose value lies from rr_up_seepdef through
// rr_up_ernstdef counts, plus the two flow boundary types.
bool OffersDefinitions(enmSubParType type) {
    const int number = static_cast<int>(type);
    return type == enmSubParType::flow_htref_boundary || type == enmSubParType::flow_qtref_boundary ||
           (number >= static_cast<int>(enmSubParType::rr_up_seepdef) &&
            number <= static_cast<int>(enmSubParType::rr_up_ernstdef));
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

}  // namespace

frmParDef::frmParDef(QWidget* parent, ParDefSources sources)
    : CancellableDialog(parent), sources_(std::move(sources)) {
    setObjectName("frmParDef");
    setWindowTitle("Definition of Parameter Set:");
    setSizeGripEnabled(true);
    const int character = fontMetrics().averageCharWidth();

    description_ = new QLineEdit(this);
    description_->setObjectName("txtDescription");
    inputs_ = new QListWidget(this);
    inputs_->setObjectName("lstParameters");
    inputs_->setMaximumHeight(6 * fontMetrics().lineSpacing());
    QPushButton* add = Button(this, "cmdAdd", "&Add");
    delete_ = Button(this, "cmdDelete", "&Delete");
    delete_->setEnabled(false);

    auto* frame = new QGroupBox("Discretisation of Parameters", this);
    classes_ = new QSpinBox(frame);
    classes_->setObjectName("txtClasses");
    classes_->setRange(1, kMostClasses);
    flipped_ = Button(frame, "chkFlipped", "&Table flipped");
    flipped_->setCheckable(true);
    // One class row and no input columns, the unflipped layout with no inputs yet.
    cells_ = new QStandardItemModel(1, 0, this);
    grid_ = new QTableView(frame);
    grid_->setObjectName("grdClasses");
    grid_->setModel(cells_);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The filter sees the grid's focus changes, which show and hide the prompt.
    grid_->installEventFilter(this);
    prompt_ = new QLabel(frame);
    prompt_->setObjectName("lblPrompt");
    prompt_->setFrameShape(QFrame::Box);
    prompt_->setWordWrap(true);
    // The prompt is only shown while the grid has focus on an input's cell.
    prompt_->hide();
    menu_ = new QMenu(this);
    listDefinitions_ = menu_->addAction("List Definitions");
    listDefinitions_->setObjectName("mnuListDefinitions");
    listFiles_ = menu_->addAction("List Files");
    listFiles_->setObjectName("mnuListFiles");

    QPushButton* ok = nullptr;
    QHBoxLayout* buttons = OkCancelRow(ok);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Description of parameter set:", this));
    layout->addWidget(description_);
    layout->addWidget(new QLabel("Select Parameters:", this));
    auto* inputRow = new QHBoxLayout;
    auto* inputButtons = new QVBoxLayout;
    inputButtons->addWidget(add);
    inputButtons->addWidget(delete_);
    inputButtons->addStretch();
    inputRow->addWidget(inputs_, 1);
    inputRow->addLayout(inputButtons);
    layout->addLayout(inputRow);
    auto* frameLayout = new QVBoxLayout(frame);
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(new QLabel("Number of classes:", frame));
    countRow->addWidget(classes_);
    countRow->addStretch();
    countRow->addWidget(flipped_);
    frameLayout->addLayout(countRow);
    frameLayout->addWidget(grid_, 1);
    frameLayout->addWidget(prompt_);
    layout->addWidget(frame, 1);
    layout->addLayout(buttons);
    resize(80 * character, 34 * fontMetrics().lineSpacing());

    connect(add, &QPushButton::clicked, this, &frmParDef::AddInputs);
    connect(delete_, &QPushButton::clicked, this, &frmParDef::DeleteInput);
    connect(inputs_, &QListWidget::currentRowChanged, this,
            [this](int row) { delete_->setEnabled(row >= 0); });
    // Each change of the spin box resizes the class axis of the grid.
    connect(classes_, &QSpinBox::valueChanged, this, &frmParDef::SetClassCount);
    connect(flipped_, &QPushButton::clicked, this, &frmParDef::FlipClicked);
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this, &frmParDef::ShowPrompt);
    connect(grid_, &QWidget::customContextMenuRequested, this, &frmParDef::ShowMenu);
    connect(listFiles_, &QAction::triggered, this, &frmParDef::ListFiles);
    connect(listDefinitions_, &QAction::triggered, this, &frmParDef::ListDefinitions);
    connect(ok, &QPushButton::clicked, this, &frmParDef::Confirm);
}

// ---- The grid's two orientations ----

int frmParDef::Inputs() const {
    // The list and the grid are kept in step, so this is also the number of input lines in the
    // grid.
    return inputs_->count();
}

int frmParDef::Classes() const {
    return classes_->value();
}

enmSubParType frmParDef::TypeAt(int subPar) const {
    // The type was stored under kTypeRole when the input was appended.
    return static_cast<enmSubParType>(inputs_->item(subPar)->data(kTypeRole).toInt());
}

// Unflipped, rows are classes and columns inputs; flipped, the reverse. For example input 2, class
// 0 is index (0,2) unflipped and (2,0) flipped.
QModelIndex frmParDef::Cell(int subPar, int classIndex) const {
    return gridFlipped_ ? cells_->index(subPar, classIndex) : cells_->index(classIndex, subPar);
}

int frmParDef::SubParOf(const QModelIndex& cell) const {
    // Gives -1 for an invalid index, such as a click beside the cells.
    return !cell.isValid() ? -1 : gridFlipped_ ? cell.row() : cell.column();
}

int frmParDef::ClassOf(const QModelIndex& cell) const {
    return gridFlipped_ ? cell.column() : cell.row();
}

void frmParDef::SetInputHeader(int subPar, const QString& text) {
    // The input names head the columns when unflipped and the rows when flipped.
    cells_->setHeaderData(subPar, gridFlipped_ ? Qt::Vertical : Qt::Horizontal, text);
}

bool frmParDef::WholeInputSelected(int subPar) const {
    const QItemSelectionModel* selection = grid_->selectionModel();
    // True only when the input's entire column (row when flipped) is selected, which turns
    // FillChosen into multi-choice.
    return gridFlipped_ ? selection->isRowSelected(subPar, {}) : selection->isColumnSelected(subPar, {});
}

// ---- Inputs ----

void frmParDef::AppendInput(const std::string& objectId, enmSubParType type) {
    auto* line = new QListWidgetItem(QString::fromStdString(objectId));
    line->setData(kTypeRole, static_cast<int>(type));
    inputs_->addItem(line);
    // The new line's position, used for the matching grid row or column.
    const int subPar = Inputs() - 1;
    if (gridFlipped_) {
        cells_->insertRow(subPar);
    } else {
        cells_->insertColumn(subPar);
    }
    SetInputHeader(subPar, line->text());
}

// A chosen line is new unless its name and its type are listed: names repeat across kinds of input.
void frmParDef::AddInputs() {
    // Allowed is dereferenced, so the sources must supply it.
    const std::vector<AllowedParameter>& allowed = *sources_.Allowed;
    std::vector<std::string> names;
    names.reserve(allowed.size());
    for (const AllowedParameter& parameter : allowed) {
        names.push_back(parameter.DisplayName);
    }
    // Positions in names equal positions in allowed, since names was built in the same order.
    for (int line : ChooseLines(*sources_.Messages, this, names, true, "Select input parameters", "")) {
        const AllowedParameter& chosen = allowed[static_cast<std::size_t>(line)];
        bool listed = false;
        for (int i = 0; i < Inputs() && !listed; ++i) {
            listed = inputs_->item(i)->text().toStdString() == chosen.DisplayName && TypeAt(i) == chosen.Type;
        }
        if (!listed) {
            AppendInput(chosen.DisplayName, chosen.Type);
        }
    }
}

void frmParDef::DeleteInput() {
    const int row = inputs_->currentRow();
    if (row < 0) {
        return;
    }
    // takeItem only unlinks the line, so it is deleted here; the grid line at the same position
    // goes with it.
    delete inputs_->takeItem(row);
    if (gridFlipped_) {
        cells_->removeRow(row);
    } else {
        cells_->removeColumn(row);
    }
    // Stays enabled only if another line became current after the removal.
    delete_->setEnabled(Inputs() > 0 && inputs_->currentRow() >= 0);
}

// ---- Classes and flipping ----

void frmParDef::SetClassCount(int classes) {
    if (gridFlipped_) {
        // When flipped the classes are columns; the spin box is locked then, so this only happens
        // with one class.
        cells_->setColumnCount(classes);
    } else {
        cells_->setRowCount(classes);
    }
    // Flipping is offered only at exactly one class, and the flip request lapses when the count
    // moves away from one.
    flipped_->setEnabled(classes == 1);
    showTableFlipped_ = classes == 1 && flipped_->isChecked();
}

void frmParDef::SetShowTableFlipped(bool flipped) {
    // The request holds only with one class; with three classes, a request to flip leaves the
    // button unchecked and the grid unflipped.
    flipped_->setChecked(flipped && Classes() == 1);
    FlipClicked(flipped_->isChecked());
}

void frmParDef::FlipClicked(bool flipped) {
    showTableFlipped_ = flipped;
    // Rebuilding only when the orientation differs makes repeated calls with the same value
    // harmless.
    if (flipped != gridFlipped_) {
        FlipTable();
    }
    // The class count is locked while flipped, so the grid keeps its single class.
    classes_->setEnabled(!flipped);
}

// Only one class can be flipped: the class row becomes a class column beside the inputs' names.
void frmParDef::FlipTable() {
    // The single class's values are saved first, because clear below drops the cells and the
    // headers.
    std::vector<QString> values;
    try {
        for (int i = 0; i < Inputs(); ++i) {
            values.push_back(Cell(i, 0).data().toString());
        }
    } catch (...) {
        ReportMessage(*sources_.Messages,
                      "Could not read the current data in the table in frmParDef.FlipTable().",
                      MsgBox::Information, "Error:", Level::Error, true);
        return;
    }
    gridFlipped_ = !gridFlipped_;
    cells_->clear();
    // With one class, flipped means one row per input and one column; unflipped, one row and one
    // column per input.
    cells_->setRowCount(gridFlipped_ ? Inputs() : 1);
    cells_->setColumnCount(gridFlipped_ ? 1 : Inputs());
    const int character = fontMetrics().averageCharWidth();
    // Widens the row header to show the input names when they are rows, and lets it shrink back
    // otherwise.
    grid_->verticalHeader()->setMinimumWidth(gridFlipped_ ? 15 * character : 0);
    if (gridFlipped_) {
        grid_->setColumnWidth(0, 35 * character);
    }
    try {
        for (int i = 0; i < Inputs(); ++i) {
            SetInputHeader(i, inputs_->item(i)->text());
            cells_->setData(Cell(i, 0), values[static_cast<std::size_t>(i)]);
        }
    } catch (...) {
        ReportMessage(*sources_.Messages,
                      "Could not set the current data in the table in frmParDef.FlipTable().",
                      MsgBox::Information, "Error:", Level::Error, true);
    }
}

// ---- Draft in and out ----

void frmParDef::Load(const ParameterSetDraft& draft) {
    description_->setText(QString::fromStdString(draft.Description));
    // A flipped grid holds only one class, so it is turned back before any other count is applied.
    if (gridFlipped_ && draft.NumberOfClasses != 1) {
        flipped_->setChecked(false);
        FlipClicked(false);
    }
    // A count of 0 becomes 1 and 200000 becomes 100000.
    classes_->setValue(std::clamp(draft.NumberOfClasses, 1, kMostClasses));
    // Called directly, because valueChanged does not fire when the spin box already holds this
    // value.
    SetClassCount(Classes());
    // The draft's inputs are appended after any that are already listed.
    for (const SubParameterDraft& line : draft.SubParameters) {
        AppendInput(line.ObjectID, line.Type);
        inputs_->item(Inputs() - 1)->setData(kDescriptionRole, QString::fromStdString(line.Description));
        // Values beyond the class count are ignored, and missing ones leave their cells empty.
        for (int k = 0; k < Classes() && k < static_cast<int>(line.Values.size()); ++k) {
            cells_->setData(Cell(Inputs() - 1, k),
                            QString::fromStdString(line.Values[static_cast<std::size_t>(k)]));
        }
    }
}

ParameterSetDraft frmParDef::Draft() const {
    ParameterSetDraft draft;
    draft.Description = description_->text().toStdString();
    draft.NumberOfClasses = Classes();
    for (int i = 0; i < Inputs(); ++i) {
        SubParameterDraft& line = draft.SubParameters.emplace_back();
        line.ObjectID = inputs_->item(i)->text().toStdString();
        // Inputs added through AddInputs have no description, so theirs comes out empty.
        line.Description = inputs_->item(i)->data(kDescriptionRole).toString().toStdString();
        line.Type = TypeAt(i);
        for (int k = 0; k < Classes(); ++k) {
            // An unset cell gives an empty string, so each input always carries one value per
            // class.
            line.Values.push_back(Cell(i, k).data().toString().toStdString());
        }
    }
    return draft;
}

// ---- OK and Cancel ----

void frmParDef::Confirm() {
    std::string problem;
    // A missing input is reported before a missing description; a description of only spaces
    // counts as empty.
    if (Inputs() == 0) {
        problem = "No parameters specified.";
    } else if (description_->text().trimmed().isEmpty()) {
        problem = "No description specified.";
    }
    if (!problem.empty()) {
        ReportMessage(*sources_.Messages, problem, MsgBox::Information, "", Level::Info, true);
        return;
    }
    Confirmed();
}

// ---- The prompt below the grid ----

void frmParDef::DisplayDataTypeLabel(int position) {
    if (Inputs() == 0 || position < 0 || position >= Inputs()) {
        return;
    }
    const enmSubParType type = TypeAt(position);
    const std::string prompt = EditorPrompt(type, sources_.Maindir, sources_.ProjectDir);
    // An empty prompt means the type has no text; the error names the type's number and leaves the
    // previous prompt in place.
    if (prompt.empty()) {
        ReportMessage(*sources_.Messages,
                      "Data type is not handled in case structure in Sub DisplayDataTypeLabel: " +
                          std::to_string(static_cast<int>(type)),
                      MsgBox::Information, "", Level::Error, true);
        return;
    }
    prompt_->setText(QString::fromStdString(prompt));
}

void frmParDef::ShowPrompt() {
    const int subPar = SubParOf(grid_->currentIndex());
    // Hides the prompt when the grid lacks focus or the current cell is not an input's.
    if (!grid_->hasFocus() || subPar < 0 || Inputs() == 0) {
        prompt_->hide();
        return;
    }
    DisplayDataTypeLabel(subPar);
    prompt_->show();
}

bool frmParDef::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        if (event->type() == QEvent::FocusIn) {
            ShowPrompt();
        } else {
            prompt_->hide();
        }
    }
    // The event is always passed on, so the grid still handles its own focus changes.
    return CancellableDialog::eventFilter(watched, event);
}

// ---- The grid's menu: files and definitions for a class ----

void frmParDef::ShowMenu(const QPoint& position) {
    const QModelIndex cell = grid_->indexAt(position);
    const int subPar = SubParOf(cell);
    // A right-click outside an input's cells is ignored.
    if (subPar < 0 || subPar >= Inputs()) {
        return;
    }
    QItemSelectionModel* selection = grid_->selectionModel();
    // A cell that is already selected keeps the selection, so a whole-column choice survives for
    // FillChosen; otherwise only that cell is selected.
    selection->setCurrentIndex(cell, selection->isSelected(cell) ? QItemSelectionModel::NoUpdate
                                                                 : QItemSelectionModel::ClearAndSelect);
    const enmSubParType type = TypeAt(subPar);
    // Called with empty folders only to learn whether the type has a file list at all; ListFiles
    // passes the real folders.
    const bool files = ClassFileListOf(type, "", "", "").has_value();
    const bool definitions = OffersDefinitions(type);
    if (!files && !definitions) {
        return;
    }
    listFiles_->setVisible(files);
    listDefinitions_->setVisible(definitions);
    menu_->popup(grid_->viewport()->mapToGlobal(position));
}

void frmParDef::ListFiles() {
    const int subPar = SubParOf(grid_->currentIndex());
    if (subPar < 0) {
        return;
    }
    const std::optional<ClassFileList> list =
        ClassFileListOf(TypeAt(subPar), sources_.Maindir, sources_.ProjectDir, sources_.CaseDir);
    if (!list) {
        return;
    }
    const std::vector<std::string> files = MatchingFiles(*list);
    if (files.empty()) {
        ReportMessage(*sources_.Messages, "No files present to show in a listbox!", MsgBox::Information, "",
                      Level::Warning, true);
        return;
    }
    // The cell receives the file's class value as ClassFileValue gives it, not the file name.
    FillChosen(files, list->Title, [&list](const std::string& file) { return ClassFileValue(*list, file); });
}

void frmParDef::ListDefinitions() {
    const int subPar = SubParOf(grid_->currentIndex());
    // The definitions callback is optional; without it the item does nothing.
    if (subPar < 0 || !sources_.Definitions) {
        return;
    }
    const std::vector<std::string> labels = sources_.Definitions(TypeAt(subPar));
    if (labels.empty()) {
        ReportMessage(*sources_.Messages, "No definitions present to show in a listbox!", MsgBox::Information,
                      "", Level::Warning, true);
        return;
    }
    FillChosen(labels, "Select definition", [](const std::string& label) { return label; });
}

// One choice goes into the current cell; with the input's whole column (row) selected, the choices
// fill its classes from the first on.
void frmParDef::FillChosen(const std::vector<std::string>& lines, std::string title,
                           const std::function<std::string(const std::string&)>& valueOf) {
    // Works on the grid's current cell, which ShowMenu set before the menu opened.
    const QModelIndex current = grid_->currentIndex();
    const int subPar = SubParOf(current);
    const bool whole = WholeInputSelected(subPar);
    if (whole) {
        // For example "Select definition" becomes "Select definition(s)" when several may be
        // chosen.
        title += "(s)";
    }
    const std::vector<int> chosen = ChooseLines(*sources_.Messages, this, lines, whole, title, "");
    if (chosen.empty()) {
        return;
    }
    if (!whole) {
        // With a single cell only the first choice is used.
        cells_->setData(current, QString::fromStdString(valueOf(lines[static_cast<std::size_t>(chosen[0])])));
        return;
    }
    // Choices come in list order and fill classes from 0; with three classes, five choices fill
    // all three and the rest are dropped, while two choices fill classes 0 and 1 and leave class 2
    // as it was.
    for (int k = 0; k < Classes() && k < static_cast<int>(chosen.size()); ++k) {
        const std::string& line = lines[static_cast<std::size_t>(chosen[static_cast<std::size_t>(k)])];
        cells_->setData(Cell(subPar, k), QString::fromStdString(valueOf(line)));
    }
}

}  // namespace vld
