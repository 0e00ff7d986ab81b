/*
 * Qt Test cases that drive the editor's small dialogs: the sorted combo box, the base-case
 * browser, the options dialog and the About box. Each dialog test sets up a WhenModal handler
 * before the click or menu action that opens the dialog. The handler inspects and operates the
 * form, then closes it. Afterwards the test checks what the choice did to the demo editor's
 * context, buttons and changed flag. It also checks the sink's boxes and prompts for messages the
 * editor showed.
 */
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest>

#include "EditorDemo.h"
#include "ui/editors/ctlCombo.h"
#include "ui/editors/frmAbout.h"
#include "ui/editors/frmBaseCase.h"
#include "ui/editors/frmOptions.h"

namespace vld {

using test::Child;
using test::WhenModal;

namespace {

// Finds a case by the column-0 text of a project's top-level item and of its child. The project
// test sits in the inner loop's condition, so roots with another name are passed over without
// visiting their children. The first match wins, and nullptr comes back when either name is
// absent.
QTreeWidgetItem* CaseItem(frmBaseCase* form, const QString& project, const QString& caseName) {
    auto* tree = Child<QTreeWidget>(form, "tvwCases");
    for (int p = 0; p < tree->topLevelItemCount(); ++p) {
        QTreeWidgetItem* root = tree->topLevelItem(p);
        for (int c = 0; root->text(0) == project && c < root->childCount(); ++c) {
            if (root->child(c)->text(0) == caseName) {
                return root->child(c);
            }
        }
    }
    return nullptr;
}

}  // namespace

class SmallWindowsTest : public QObject {
    Q_OBJECT
  private slots:
    // AddItem returns the sorted position: "delta" lands at 0, then "Alpha" sorts before it and
    // also takes 0, and "charlie" falls between them at 1. Sorting ignores letter case, and so
    // does SetIndexByText, which lets "DELTA" select the entry with data 4. With nothing selected,
    // the text reads empty and the data reads 0.
    void comboKeepsItsEntriesSorted() {
        ctlCombo combo;
        QVERIFY(combo.Sorted());
        QCOMPARE(combo.AddItem("delta", 4), 0);
        QCOMPARE(combo.AddItem("Alpha", 1), 0);
        QCOMPARE(combo.AddItem("charlie"), 1);
        QCOMPARE(combo.GetSelectedItem(), std::string());
        QCOMPARE(combo.GetSelectedItemData(), 0);
        combo.SetIndexByText("DELTA");
        QCOMPARE(combo.GetSelectedItemData(), 4);
        // Text that matches no entry leaves the earlier selection, "delta", in place.
        combo.SetIndexByText("echo");
        QCOMPARE(combo.GetSelectedItem(), std::string("delta"));
        // The result is the index found: 0 for Alpha's data 1, and -1 for unknown data 9, which
        // leaves Alpha selected.
        QCOMPARE(combo.SetIndexByItemData(1), 0);
        QCOMPARE(combo.SetIndexByItemData(9), -1);
        QCOMPARE(combo.GetSelectedItem(), std::string("Alpha"));
        // Index -1 clears the selection, and the selected text then reads empty.
        combo.SetIndex(-1);
        QCOMPARE(combo.GetSelectedItem(), std::string());
        combo.Clear();
        // AddItems sorts as well, so "b", "C", "a" become "a", "b", "C", with no entry selected.
        combo.AddItems({{"b", 1}, {"C", 2}, {"a", 3}});
        QCOMPARE(combo.itemText(0), QString("a"));
        QCOMPARE(combo.itemText(2), QString("C"));
        QCOMPARE(combo.currentIndex(), -1);
        // Typing the letter c selects the entry "C", which starts with it.
        QTest::keyClick(&combo, Qt::Key_C);
        QCOMPARE(combo.GetSelectedItem(), std::string("C"));
    }

    // Adds a project "2004" with one case, and a DEFAULT project with DEMO's case list. Only the
    // two top-level items "2004" and DEMO appear, so DEFAULT is not listed even though it has a
    // case list.
    void browseChoosesABaseCase() {
        test::EditorDemo demo;
        std::filesystem::create_directories(demo.Path("2004.lit/1"));
        test::WriteFile(demo.Path("2004.lit/caselist.cmt"), "1 'Dry year'\r\n");
        test::WriteFile(demo.Path("2004.lit/1/status.cas"), "[General]\r\nNetworkNew=0\r\n");
        std::filesystem::create_directories(demo.Path("DEFAULT.lit"));
        std::filesystem::copy_file(demo.Path("DEMO.lit/caselist.cmt"), demo.Path("DEFAULT.lit/caselist.cmt"));
        bool ok = false;
        // The ini value has a leading dot, and ProjectExt reports it without one.
        IniAccess::WriteIniValue("General", "ProjectExt", ".lit", demo.Path("vldbatch.ini"), ok);

        // Cancel after a click keeps the (empty) case, but the work directories are to be stored.
        WhenModal<frmBaseCase>([](frmBaseCase* form) {
            QCOMPARE(form->ProjectExt(), std::string("lit"));
            auto* tree = Child<QTreeWidget>(form, "tvwCases");
            QCOMPARE(tree->topLevelItemCount(), 2);
            QCOMPARE(tree->topLevelItem(0)->text(0), QString("2004"));
            // A project item keeps a key in UserRole; for "2004" that key is "2004_".
            QCOMPARE(tree->topLevelItem(0)->data(0, Qt::UserRole).toString(), QString("2004_"));
            auto* ok = Child<QPushButton>(form, "cmdOK");
            // OK stays disabled while nothing is current or only a project is, and turns on once a
            // case is.
            QVERIFY(!ok->isEnabled());
            tree->setCurrentItem(tree->topLevelItem(0));
            QVERIFY(!ok->isEnabled());
            tree->setCurrentItem(CaseItem(form, "DEMO", "Base case"));
            QVERIFY(ok->isEnabled());
            Child<QPushButton>(form, "cmdCancel")->click();
        });
        demo.Button("cmdBrowse")->click();
        QVERIFY(demo.ctx.Batch.StoreWorkDir);
        QVERIFY(demo.ctx.Environment.CurrentCase == cCase{});
        QVERIFY(!demo.Button("cmdParAdd")->isEnabled());

        // A double click on a case chooses it without OK. The case becomes current, its name shows
        // in the BaseCase text, both add buttons enable, the window is marked changed, and no
        // message box is shown.
        WhenModal<frmBaseCase>([](frmBaseCase* form) {
            QTreeWidgetItem* item = CaseItem(form, "DEMO", "Base case");
            item->treeWidget()->setCurrentItem(item);
            emit item->treeWidget()->itemDoubleClicked(item, 0);
        });
        demo.Button("cmdBrowse")->click();
        QCOMPARE(demo.ctx.Environment.CurrentCase.CaseName, std::string("Base case"));
        QVERIFY(demo.window->Widgets().BaseCase->toPlainText().contains("Case: Base case"));
        QVERIFY(demo.Button("cmdParAdd")->isEnabled());
        QVERIFY(demo.Button("cmdOutAdd")->isEnabled());
        QVERIFY(demo.window->Changed());
        QVERIFY(demo.sink.boxes.empty());
    }

    // Maindir points at a directory the test never creates. The dialog opens with OK disabled, and
    // after Cancel the editor prompts exactly once, with the path and a CRLF before "Operation
    // Cancelled.", while the window stays unchanged.
    void browseWithoutProjectsSaysSo() {
        test::EditorDemo demo;
        bool ok = false;
        IniAccess::WriteIniValue("General", "Maindir", demo.Path("nothing"), demo.Path("vldbatch.ini"), ok);
        WhenModal<frmBaseCase>([](frmBaseCase* form) {
            QVERIFY(!Child<QPushButton>(form, "cmdOK")->isEnabled());
            Child<QPushButton>(form, "cmdCancel")->click();
        });
        demo.Button("cmdBrowse")->click();
        QCOMPARE(demo.sink.Prompts(),
                 std::vector<std::string>{"No projects found at " + demo.Path("nothing") +
                                          ".\r\nOperation Cancelled."});
        QVERIFY(!demo.window->Changed());
    }

    // A diagnostics file name makes the box start ticked. The "|"-separated work-directory
    // patterns show in lblFiles joined by ", ". On OK, unticking the box empties the file name,
    // and chkOneXmlFile sets StoreOutputInOneFile.
    void optionsUntickingTheDiagnosticsFileEmptiesIt() {
        test::EditorDemo demo;
        demo.Open("demo.xml");
        demo.ctx.Environment.FloxDiagnosticsFile = "diagnostics.xml";
        demo.ctx.Settings.StoreWorkDirFilesExt = "*.his|*.dat|*.def";
        WhenModal<frmOptions>([](frmOptions* form) {
            QCOMPARE(Child<QTabWidget>(form, "tabOptions")->currentIndex(), 0);
            QCOMPARE(Child<QTabWidget>(form, "tabOptions")->tabText(1), QString("&Flox"));
            QCOMPARE(Child<QLabel>(form, "lblFiles")->text(), QString("*.his, *.dat, *.def"));
            auto* diagnostics = Child<QCheckBox>(form, "chkDiagnostics");
            QVERIFY(diagnostics->isChecked());
            diagnostics->setChecked(false);
            QVERIFY(!Child<QLineEdit>(form, "txtDiagnosticsFile")->isEnabled());
            Child<QCheckBox>(form, "chkOneXmlFile")->setChecked(true);
            Child<QPushButton>(form, "cmdOK")->click();
        });
        demo.window->findChild<QAction*>("mnuToolsOptions")->trigger();
        QCOMPARE(demo.ctx.Environment.FloxDiagnosticsFile, std::string());
        QVERIFY(demo.ctx.Batch.StoreOutputInOneFile);
        QVERIFY(demo.window->Changed());

        // Cancel throws away the unticked chkStoreWorkDir, so StoreWorkDir keeps its true value.
        WhenModal<frmOptions>([](frmOptions* form) {
            Child<QCheckBox>(form, "chkStoreWorkDir")->setChecked(false);
            Child<QPushButton>(form, "cmdCancel")->click();
        });
        demo.window->findChild<QAction*>("mnuToolsOptions")->trigger();
        QVERIFY(demo.ctx.Batch.StoreWorkDir);
    }

    // The handler for the system-info dialog is set up inside the About handler, before cmdSysInfo
    // is clicked. So the nested dialog is answered and accepted before OK closes About.
    void aboutShowsTheVersion() {
        test::EditorDemo demo;
        WhenModal<frmAbout>([](frmAbout* form) {
            QCOMPARE(form->windowTitle(), QString("About VldBatch"));
            QCOMPARE(Child<QLabel>(form, "lblVersion")->text(), QString("Version 1.00.0000"));
            WhenModal<QDialog>([](QDialog* info) {
                QVERIFY(Child<QPlainTextEdit>(info, "txtSystemInfo")->toPlainText().contains("Qt: "));
                info->accept();
            });
            Child<QPushButton>(form, "cmdSysInfo")->click();
            Child<QPushButton>(form, "cmdOK")->click();
        });
        demo.window->findChild<QAction*>("mnuHelpAbout")->trigger();
        QVERIFY(demo.sink.boxes.empty());
    }
};

}  // namespace vld

// QTEST_MAIN creates a full application object, which the widgets under test need.
QTEST_MAIN(vld::SmallWindowsTest)
#include "SmallWindows_test.moc"
