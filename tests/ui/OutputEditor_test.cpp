/*
 * Drives the output definition dialog of the demo batch through its widgets, then checks what
 * reaches the batch and the main window's output list. Each test opens the demo, writes result
 * files into its case folder where needed, and registers a WhenModal handler before clicking the
 * main window button that opens the dialog. That handler therefore runs while the dialog is modal,
 * and the checks after the click run once the dialog has closed. OutputEditor only looks up
 * widgets by object name on the open form. The sink's prompts hold every message the dialog
 * raised, in order.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QtTest>

#include "EditorDemo.h"
#include "results/ResultFileObject.h"
#include "ui/editors/ctlCombo.h"
#include "ui/editors/frmOutputDef.h"

namespace vld {

using test::Child;
using test::WhenModal;

namespace {

// The demo case gets a result file for each of its two [Output Options] rows and one of the
// rainfall-runoff module, which the case does not use.
void WriteResultFiles(test::EditorDemo& demo) {
    // The files go into the open case's folder, next to the result names in the case's output
    // options.
    const std::string caseDir = demo.ctx.Environment.CurrentCase.CaseDir;
    ResultFileObject files;
    // Locations are stored as C, A, B, but the dialog lists A first. B, third in this order, is
    // expected to carry item data 3.
    ResultData levels({"C", "A", "B"}, {"Water level", "Discharge"}, {0, 3600});
    QCOMPARE(files.PutData(caseDir + "/calcpnt.his", levels, {"Demo", "", ""}), 0);
    ResultData reaches({"R1"}, {"Discharge"}, {0});
    QCOMPARE(files.PutData(caseDir + "/reachseg.his", reaches, {"Demo", "", ""}), 0);
    // The single-location reach data is reused for the rainfall-runoff file.
    QCOMPARE(files.PutData(caseDir + "/rr.his", reaches, {"Demo", "", ""}), 0);
    // Adds a third options row for rr.his; the file count of 3 in addsAnOutput relies on it.
    demo.ctx.Settings.OutputOptions.push_back({"rr.his", "RR", "Rainfall-runoff"});
}

struct OutputEditor {
    explicit OutputEditor(frmOutputDef* form) : form(form) {}
    QComboBox* List(const char* name) const { return Child<QComboBox>(form, name); }
    ctlCombo* Combo(const char* name) const { return Child<ctlCombo>(form, name); }
    QLineEdit* Text(const char* name) const { return Child<QLineEdit>(form, name); }
    // Setting the index alone does not emit activated, which Qt sends only for user choices, so it
    // is emitted by hand to make the dialog react as to a pick.
    void ChooseFile(int entry) const {
        List("cmbFile")->setCurrentIndex(entry);
        emit List("cmbFile")->activated(entry);
    }
    // While input is missing, OK raises a prompt and leaves the dialog open, so it can be pressed
    // again.
    void Ok() const { Child<QPushButton>(form, "cmdOK")->click(); }
    frmOutputDef* form;
};

}  // namespace

class OutputEditorTest : public QObject {
    Q_OBJECT
  private slots:
    void addsAnOutput() {
        test::EditorDemo demo;
        demo.Open("demo.xml");
        WriteResultFiles(demo);
        WhenModal<frmOutputDef>([&demo](frmOutputDef* form) {
            const OutputEditor editor(form);
            QComboBox* files = editor.List("cmbFile");
            QCOMPARE(files->count(), 3);  // the demo runs rainfall-runoff too
            QCOMPARE(files->itemText(0), QString("Water levels and discharges at calculation points"));
            QCOMPARE(editor.Text("txtTimeShift")->text(), QString("0"));
            QCOMPARE(editor.Text("txtTimeShift")->maxLength(), 20);
            QCOMPARE(editor.List("cmbFormat")->count(), 3);
            // With nothing chosen, this gives the first of the two prompts checked below.
            editor.Ok();  // nothing chosen
            editor.ChooseFile(0);
            ctlCombo* locations = editor.Combo("cboLocation");
            QCOMPARE(locations->count(), 3);
            QCOMPARE(locations->itemText(0), QString("A"));
            // No location is selected until one is set.
            QCOMPARE(locations->GetSelectedItem(), std::string());
            // The lower-case "b" still selects B, as the data check below shows.
            locations->SetIndexByText("b");
            QCOMPARE(locations->GetSelectedItemData(), 3);
            QCOMPARE(editor.Combo("cboParameter")->itemText(0), QString("Discharge"));
            editor.Combo("cboParameter")->SetIndexByText("Discharge");
            // A comma decimal is expected to arrive as 0.5 in OutputTimeShift.
            editor.Text("txtTimeShift")->setText("0,5");
            // Function entry 2 ends up as OutputFunctionIdx 4003 below.
            editor.List("cmbFunction")->setCurrentIndex(2);
            editor.List("cmbFormat")->setCurrentIndex(1);
            // The empty identification gives the second prompt.
            editor.Ok();  // no identification
            editor.Text("txtIdentification")->setText("Peak at B");
            editor.Ok();
            QCOMPARE(demo.sink.Prompts(),
                     (std::vector<std::string>{"Not all items are entered", "No Identification specified"}));
        });
        // The click returns only after the handler above has pressed the final OK.
        demo.Button("cmdOutAdd")->click();
        // The demo has two outputs, so the new one is the third, at index 2.
        QCOMPARE(demo.ctx.Batch.NumberOfOutputVariables(), 3);
        const OutputDefinition& output = demo.ctx.Batch.Outputs[2];
        QCOMPARE(output.OutputExportLocation, std::string("Peak at B"));
        QCOMPARE(output.OutputID, std::string("B"));
        // Discharge is the second parameter of calcpnt.his and is stored 1-based as 2.
        QCOMPARE(output.OutputParamIdx, 2);
        QCOMPARE(output.OutputTimeShift, 0.5);
        // File entry 0 is stored 1-based as 1.
        QCOMPARE(output.OutputFileIdx, 1);
        QCOMPARE(output.OutputFunctionIdx, 4003);
        QCOMPARE(output.OutputFormatIdx, 1);
        QCOMPARE(demo.window->Widgets().Outputs->count(), 3);
        // Each list item carries its 1-based output number in Qt::UserRole.
        QCOMPARE(demo.window->Widgets().Outputs->item(2)->data(Qt::UserRole).toInt(), 3);
        QVERIFY(demo.window->Changed());
    }

    // An output whose location left the file opens without a location, and OK waits for one.
    void editingAnOutputWhoseLocationIsGone() {
        test::EditorDemo demo;
        demo.Open("demo.xml");
        WriteResultFiles(demo);
        // File index 1 is the list's entry 0, and "Gone" is no location in that file.
        demo.ctx.Batch.Outputs[0].OutputFileIdx = 1;
        demo.ctx.Batch.Outputs[0].OutputID = "Gone";
        demo.window->Widgets().Outputs->setCurrentRow(0);
        WhenModal<frmOutputDef>([&demo](frmOutputDef* form) {
            const OutputEditor editor(form);
            QCOMPARE(editor.List("cmbFile")->currentIndex(), 0);
            // An index of -1 means the dialog selected no location.
            QCOMPARE(editor.Combo("cboLocation")->currentIndex(), -1);
            editor.Ok();
            QCOMPARE(demo.sink.Prompts(), std::vector<std::string>{"Not all items are entered"});
            editor.Combo("cboLocation")->SetIndexByText("A");
            editor.Text("txtIdentification")->setText("Renamed");
            editor.Ok();
        });
        demo.Button("cmdOutEdit")->click();
        QCOMPARE(demo.ctx.Batch.Outputs[0].OutputID, std::string("A"));
        // The list shows the output's identification text.
        QCOMPARE(demo.window->Widgets().Outputs->item(0)->text(), QString("Renamed"));
    }

    void aTruncatedResultFileIsReported() {
        test::EditorDemo demo;
        demo.Open("demo.xml");
        WriteResultFiles(demo);
        const std::string file = demo.ctx.Environment.CurrentCase.CaseDir + "/calcpnt.his";
        // Keeps only the first 200 bytes, so the file can no longer be read in full.
        test::WriteFile(file, test::ReadFile(file).substr(0, 200));
        WhenModal<frmOutputDef>([](frmOutputDef* form) {
            const OutputEditor editor(form);
            editor.ChooseFile(0);
            QCOMPARE(editor.Combo("cboLocation")->count(), 0);
            Child<QPushButton>(form, "cmdCancel")->click();
        });
        demo.Button("cmdOutAdd")->click();
        // The cut file is reported with the same message as a missing one.
        QCOMPARE(demo.sink.Prompts(), std::vector<std::string>{"File does not exist: " + file});
        // Cancel leaves the two demo outputs and the changed flag untouched.
        QCOMPARE(demo.ctx.Batch.NumberOfOutputVariables(), 2);
        QVERIFY(!demo.window->Changed());
    }

    void deletingTheLastOutputTurnsItsCommandsOff() {
        test::EditorDemo demo;
        demo.Open("demo.xml");
        QListWidget* list = demo.window->Widgets().Outputs;
        const int columns = demo.window->GridModel().columnCount();
        // The demo has two outputs; deleting row 0 twice empties the list.
        for (int left = 2; left > 0; --left) {
            list->setCurrentRow(0);
            demo.Button("cmdOutDelete")->click();
            QCOMPARE(list->count(), left - 1);
        }
        QVERIFY(!demo.Button("cmdOutDelete")->isEnabled());
        QVERIFY(!demo.Button("cmdOutEdit")->isEnabled());
        QVERIFY(!demo.window->findChild<QAction*>("mnuBatchSave")->isEnabled());
        // Deleting outputs leaves the job grid's column count as it was.
        QCOMPARE(demo.window->GridModel().columnCount(), columns);
        QVERIFY(demo.ctx.Batch.ItemsDeleted);
        QVERIFY(demo.window->Changed());
    }
};

}  // namespace vld

QTEST_MAIN(vld::OutputEditorTest)
#include "OutputEditor_test.moc"
