/*
 * Drives the parameter set dialog and checks the sets, job counts and grid that result from it.
 * The dialog is opened from the main window in most tests and built directly in one. Editor finds
 * widgets by form name, and its Add answers the pick list with PickLines before pressing Add.
 * IdAnswers chains WhenModal handlers so that each id box the main window raises for PI XML
 * classes is answered in turn. Handlers must be registered before the click that opens a modal
 * dialog, because that click returns only once the dialog is closed. Two tests run on both the XML
 * and the classic batch format through Qt data rows.
 */
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

#include "EditorDemo.h"
#include "batch/enmSubParType.h"
#include "ui/editors/frmParDef.h"

namespace vld {

using test::Child;
using test::PickLines;
using test::WhenModal;

namespace {

// The editor's widgets by their form names.
struct Editor {
    explicit Editor(frmParDef* form) : form(form) {}
    QLineEdit* Description() const { return Child<QLineEdit>(form, "txtDescription"); }
    QListWidget* Inputs() const { return Child<QListWidget>(form, "lstParameters"); }
    QSpinBox* Classes() const { return Child<QSpinBox>(form, "txtClasses"); }
    QPushButton* Flipped() const { return Child<QPushButton>(form, "chkFlipped"); }
    QTableView* Grid() const { return Child<QTableView>(form, "grdClasses"); }
    QLabel* Prompt() const { return Child<QLabel>(form, "lblPrompt"); }
    QPushButton* Button(const char* name) const { return Child<QPushButton>(form, name); }
    void Set(int row, int column, const QString& text) const {
        // Writes straight into the grid's model with the default edit role.
        Grid()->model()->setData(Grid()->model()->index(row, column), text);
    }
    // Reads back the display text of a cell.
    QString At(int row, int column) const { return Grid()->model()->index(row, column).data().toString(); }
    // Picks inputs with "&Add".
    void Add(const QStringList& names) const {
        // PickLines is set up first so the pick list, opened modally by Add, is answered with
        // these names.
        PickLines(names);
        Button("cmdAdd")->click();
    }
    frmParDef* form;
};

// Answers each location and parameter id box with the next text, counting the boxes.
struct IdAnswers {
    // The first handler is registered at once, so the object must be built before the click that
    // raises the first box.
    explicit IdAnswers(QStringList texts) : texts(std::move(texts)) { Next(); }
    void Next() {
        // Each handler answers one box and, while texts remain, registers the next one, because a
        // handler is used for a single dialog.
        WhenModal<QInputDialog>([this](QInputDialog* box) {
            titles << box->windowTitle();
            // The number of titles seen so far picks the answer: the first box gets texts[0], the
            // second texts[1]. QStringList::value gives an empty string past the end.
            box->setTextValue(texts.value(static_cast<int>(titles.size()) - 1));
            box->accept();
            if (titles.size() < texts.size()) {
                Next();
            }
        });
    }
    // The answers, one per box in order.
    QStringList texts;
    // Window titles of the boxes answered, in the order they appeared.
    QStringList titles;
};

}  // namespace

class ParameterSetEditorTest : public QObject {
    Q_OBJECT
  private slots:
    // One row for each batch format, so the test below runs twice.
    void addsASetOfTwoInputsAndThreeClasses_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("xml") << "demo.xml";
        QTest::newRow("classic") << "demo.vbf";
    }
    void addsASetOfTwoInputsAndThreeClasses() {
        QFETCH(QString, file);
        test::EditorDemo demo;
        demo.Open(file.toStdString());
        // The demo's two sets give 6 jobs, the product of their class counts.
        QCOMPARE(demo.ctx.Batch.NumberOfJobs, 6);
        WhenModal<frmParDef>([](frmParDef* form) {
            const Editor editor(form);
            editor.Description()->setText("Rain and wind");
            editor.Add({"Rainfall File", "Flow Wind file"});
            // Three classes give the grid three rows, one per class, and it has one column per
            // input.
            editor.Classes()->setValue(3);
            for (int k = 0; k < 3; ++k) {
                editor.Set(k, 0, QString("storm%1.bui").arg(k + 1));
                editor.Set(k, 1, QString("wind%1.wnd").arg(k + 1));
            }
            editor.Button("cmdOK")->click();
        });
        demo.Button("cmdParAdd")->click();

        const BatchDefinition& batch = demo.ctx.Batch;
        QCOMPARE(batch.NumberOfParameters(), 3);
        const ParameterSet& set = batch.Parameters[2];
        QCOMPARE(set.NumberOfClasses, 3);
        QCOMPARE(set.SubParameters.size(), std::size_t{2});
        // The second input, Flow Wind file, is typed windfile, and its third class holds
        // wind3.wnd.
        QCOMPARE(set.SubParameters[1].Type, enmSubParType::windfile);
        QCOMPARE(set.SubParameters[1].Classes[2].Value, std::string("wind3.wnd"));
        // The new set's three classes multiply the jobs: 6 × 3 = 18.
        QCOMPARE(batch.NumberOfJobs, 18);
        QCOMPARE(batch.JobName[1], std::string("low inflow, normal sea"));
        QCOMPARE(demo.window->Widgets().Parameters->count(), 3);
        QCOMPARE(demo.window->GridModel().rowCount(), 18);
        QVERIFY(demo.window->Changed());

        // Saves and reopens the same file, then compares every set field by field with the copy
        // taken before reopening.
        QVERIFY(demo.window->Save());
        // A copy is needed because reopening replaces the batch that `batch` refers to.
        const std::vector<ParameterSet> saved = batch.Parameters;
        QVERIFY(demo.window->OpenBatch(demo.Path(file.toStdString())));
        QCOMPARE(demo.ctx.Batch.Parameters.size(), saved.size());
        for (std::size_t i = 0; i < saved.size(); ++i) {
            const ParameterSet& reopened = demo.ctx.Batch.Parameters[i];
            QCOMPARE(reopened.Description, saved[i].Description);
            QCOMPARE(reopened.NumberOfClasses, saved[i].NumberOfClasses);
            for (std::size_t j = 0; j < saved[i].SubParameters.size(); ++j) {
                QCOMPARE(reopened.SubParameters[j].ObjectID, saved[i].SubParameters[j].ObjectID);
                QCOMPARE(reopened.SubParameters[j].Type, saved[i].SubParameters[j].Type);
                QVERIFY(reopened.SubParameters[j].Classes == saved[i].SubParameters[j].Classes);
            }
        }
        // No message box was raised during the add, the save or the reopen.
        QVERIFY(demo.sink.boxes.empty());
    }

    void editorTableFollowsWhatIsTyped() {
        test::EditorDemo demo;
        demo.Open("demo.xml");
        WhenModal<frmParDef>([&demo](frmParDef* form) {
            const Editor editor(form);
            // Nothing chosen, or the pick list closed with its close box: nothing added.
            WhenModal<frmParameter>([](frmParameter* pick) { pick->reject(); });
            editor.Button("cmdAdd")->click();
            QCOMPARE(editor.Inputs()->count(), 0);
            // OK with no inputs raises the first of the two prompts checked at the end and leaves
            // the dialog open.
            editor.Button("cmdOK")->click();
            editor.Add({"Rainfall File"});
            // Rainfall File is already present, so only Flow Wind file is added and there are two
            // inputs.
            editor.Add({"Rainfall File", "Flow Wind file"});
            QCOMPARE(editor.Inputs()->count(), 2);
            QCOMPARE(editor.Grid()->model()->columnCount(), 2);
            QCOMPARE(editor.Grid()->model()->headerData(1, Qt::Horizontal).toString(),
                     QString("Flow Wind file"));
            // With inputs present, OK now stops on the empty description, which is the second
            // prompt.
            editor.Button("cmdOK")->click();

            // A letter is no number of classes; two classes cannot be flipped.
            QTest::keyClicks(editor.Classes(), "a");
            // The spin box ignores the letter and stays at 1.
            QCOMPARE(editor.Classes()->value(), 1);
            editor.Classes()->setValue(2);
            QVERIFY(!editor.Flipped()->isEnabled());
            QCOMPARE(editor.Grid()->model()->rowCount(), 2);
            editor.Classes()->setValue(1);
            QVERIFY(editor.Flipped()->isEnabled());
            editor.Set(0, 1, "gale.wnd");
            // Flipping swaps the axes: inputs become rows, the single class becomes a column, and
            // the class count is locked.
            editor.Flipped()->click();
            QVERIFY(form->ShowTableFlipped());
            QVERIFY(!editor.Classes()->isEnabled());
            QCOMPARE(editor.Grid()->model()->rowCount(), 2);
            QCOMPARE(editor.Grid()->model()->columnCount(), 1);
            // gale.wnd, set at class 0 of input 1, now sits at row 1, column 0.
            QCOMPARE(editor.At(1, 0), QString("gale.wnd"));
            QCOMPARE(editor.Grid()->model()->headerData(1, Qt::Vertical).toString(),
                     QString("Flow Wind file"));

            // The prompt follows the current cell's input while the grid has the focus.
            form->activateWindow();
            editor.Grid()->setFocus();
            editor.Grid()->setCurrentIndex(editor.Grid()->model()->index(1, 0));
            QTRY_VERIFY(editor.Prompt()->isVisible());
            QVERIFY(editor.Prompt()->text().startsWith("Enter wind files"));
            editor.Grid()->setCurrentIndex(editor.Grid()->model()->index(0, 0));
            QVERIFY(editor.Prompt()->text().startsWith("Enter rainfall files"));
            editor.Description()->setFocus();
            QTRY_VERIFY(!editor.Prompt()->isVisible());

            // "&Delete" takes the input's row away when flipped.
            editor.Inputs()->setCurrentRow(0);
            editor.Button("cmdDelete")->click();
            // Deleting Rainfall File removes its row, and the wind row moves up to row 0.
            QCOMPARE(editor.Grid()->model()->rowCount(), 1);
            QCOMPARE(editor.At(0, 0), QString("gale.wnd"));
            QCOMPARE(demo.sink.Prompts(),
                     (std::vector<std::string>{"No parameters specified.", "No description specified."}));
            // Cancel drops the set, so the batch keeps its two sets and stays unchanged.
            editor.Button("cmdCancel")->click();
        });
        demo.Button("cmdParAdd")->click();
        QCOMPARE(demo.ctx.Batch.NumberOfParameters(), 2);
        QVERIFY(!demo.window->Changed());
    }

    // A PI XML class asks for its series in a new set; editing keeps it and asks only for a new file.
    void piXmlClassesAskForTheirSeriesOnce() {
        test::EditorDemo demo;
        demo.Open("demo.xml");
        WhenModal<frmParDef>([](frmParDef* form) {
            const Editor editor(form);
            editor.Description()->setText("Forecast");
            editor.Add({"Rainfall File"});
            // A path ending in .xml makes this class a PI XML series, which triggers the two id
            // boxes after OK.
            editor.Set(0, 0, "meteo/rain_forecast.xml");
            editor.Button("cmdOK")->click();
        });
        // Built before the click, so the two id boxes get Station 1 and P.obs.
        IdAnswers first({"Station 1", "P.obs"});
        demo.Button("cmdParAdd")->click();
        // The location id is asked for before the parameter id.
        QCOMPARE(first.titles, (QStringList{"Enter location id:", "Enter parameter id:"}));
        const ParameterSet& set = demo.ctx.Batch.Parameters[2];
        QCOMPARE(set.SubParameters[0].Classes[0].Series.LocationID, std::string("Station 1"));

        demo.window->Widgets().Parameters->setCurrentRow(2);
        WhenModal<frmParDef>([](frmParDef* form) {
            const Editor editor(form);
            QCOMPARE(editor.At(0, 0), QString("meteo/rain_forecast.xml"));
            editor.Classes()->setValue(2);
            // The upper-case extension is still taken as XML, so this new class asks for ids too.
            editor.Set(1, 0, "meteo/rain2.XML");
            editor.Button("cmdOK")->click();
        });
        IdAnswers second({"Station 2", "P.fc"});
        demo.Button("cmdParEdit")->click();
        // Only the new class asks, so there are two boxes rather than four.
        QCOMPARE(second.titles.size(), 2);
        const ParameterSet& edited = demo.ctx.Batch.Parameters[2];
        // Class 0 keeps the series it was given when the set was added.
        QCOMPARE(edited.SubParameters[0].Classes[0].Series.ParameterID, std::string("P.obs"));
        QCOMPARE(edited.SubParameters[0].Classes[1].Series.ParameterID, std::string("P.fc"));
        // The demo's 6 jobs times the set's two classes give 12.
        QCOMPARE(demo.ctx.Batch.NumberOfJobs, 12);
    }

    void deletingASetLeavesTheFileAndCompactsTheBatch_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("xml") << "demo.xml";
        QTest::newRow("classic") << "demo.vbf";
    }
    void deletingASetLeavesTheFileAndCompactsTheBatch() {
        QFETCH(QString, file);
        test::EditorDemo demo;
        demo.Open(file.toStdString());
        // The batch file is read before the delete to show that deleting does not write it.
        const std::string before = test::ReadFile(demo.Path(file.toStdString()));
        QListWidget* list = demo.window->Widgets().Parameters;
        list->setCurrentRow(0);
        QVERIFY(demo.Button("cmdParDelete")->isEnabled());
        demo.Button("cmdParDelete")->click();
        QCOMPARE(test::ReadFile(demo.Path(file.toStdString())), before);
        QCOMPARE(demo.ctx.Batch.NumberOfParameters(), 1);
        QCOMPARE(demo.ctx.Batch.Parameters[0].Description, std::string("Sea level"));
        // Only Sea level is left, and its two classes give 2 jobs.
        QCOMPARE(demo.ctx.Batch.NumberOfJobs, 2);
        QCOMPARE(list->count(), 1);
        // The remaining item is renumbered to 1 in Qt::UserRole.
        QCOMPARE(list->item(0)->data(Qt::UserRole).toInt(), 1);
        QCOMPARE(demo.window->GridModel().rowCount(), 2);
        // After the delete no row is current, and Delete stays off until a row is selected again.
        QVERIFY(!demo.Button("cmdParDelete")->isEnabled());
        QVERIFY(demo.window->Changed());
        list->setCurrentRow(0);
        demo.Button("cmdParDelete")->click();
        QCOMPARE(list->count(), 0);
        // With the list empty, Edit is off as well.
        QVERIFY(!demo.Button("cmdParEdit")->isEnabled());
    }

    // "List Files" on a small tree: names in any letter case, a whole column filled, a flow restart's
    // value in the project's work folder, and an empty folder said.
    void listFilesFillsClasses() {
        test::TempDir dir;
        // The project folder sits in maindir and holds case "1".
        const std::string maindir = dir.file("main"), project = maindir + "/P.lit", caseDir = project + "/1";
        std::filesystem::create_directories(maindir + "/fixed");
        std::filesystem::create_directories(caseDir);
        // Two rainfall files in different letter case, plus a .txt that the rainfall list must
        // skip.
        for (const char* name : {"STORM.BUI", "dry.bui", "notes.txt"}) {
            test::WriteFile(maindir + "/fixed/" + name, "");
        }
        test::WriteFile(caseDir + "/warm.RDF", "");
        test::RecordingSink sink;
        Reporter messages(sink);
        const std::vector<AllowedParameter> allowed;
        // The dialog is built without a parent or allowed parameters, so List Files is the only
        // source of values.
        frmParDef form(nullptr, {&messages, &allowed, maindir, project, caseDir, {}});
        using T = enmSubParType;
        // Three inputs with three classes: column 0 is rain, 1 is restart and 2 is wind.
        form.Load({"Files",
                   3,
                   {{"Rain", "", T::rainfallfile, {}},
                    {"Restart", "", T::flowrestart, {}},
                    {"Wind", "", T::windfile, {}}}});
        const Editor editor(&form);
        QAction* listFiles = Child<QAction>(&form, "mnuListFiles");

        // With a whole column selected, the picked files fill it from the top.
        editor.Grid()->selectColumn(0);
        WhenModal<frmParameter>([](frmParameter* pick) {
            QCOMPARE(pick->windowTitle(), QString("Select rainfall file(s)"));
            // Only the two .bui files are offered, whatever their letter case.
            QCOMPARE(pick->findChild<QListView*>()->model()->rowCount(), 2);
            pick->findChild<QListView*>()->selectAll();
            Child<QPushButton>(pick, "cmdOK")->click();
        });
        listFiles->trigger();
        QCOMPARE(editor.At(0, 0), QString::fromStdString(maindir + "/fixed/STORM.BUI"));
        QCOMPARE(editor.At(1, 0), QString::fromStdString(maindir + "/fixed/dry.bui"));
        // Two files for three classes leave the third cell empty.
        QCOMPARE(editor.At(2, 0), QString());

        editor.Grid()->setCurrentIndex(editor.Grid()->model()->index(1, 1));
        PickLines({"warm.RDF"});
        listFiles->trigger();
        // The restart value is the project's work folder plus the file name without its extension.
        QCOMPARE(editor.At(1, 1), QString::fromStdString(project + "/work/warm"));

        // No wind file exists, so List Files raises a prompt and leaves the cell empty.
        editor.Grid()->setCurrentIndex(editor.Grid()->model()->index(0, 2));
        listFiles->trigger();
        QCOMPARE(sink.Prompts(), std::vector<std::string>{"No files present to show in a listbox!"});
        QCOMPARE(editor.At(0, 2), QString());
    }
};

}  // namespace vld

QTEST_MAIN(vld::ParameterSetEditorTest)
#include "ParameterSetEditor_test.moc"
