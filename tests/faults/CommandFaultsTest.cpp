// Every command that talks to the server: with each of its requests failing in turn, in each way, and after a
// colleague has changed the records that it was given.

#include "model/Changes.h"
#include "model/uConfig.h"
#include "model/uGlobals.h"
#include "server/HttpServer.h"
#include "shell/Users.Login.h"
#include "support/Forms.h"
#include "support/Recording.h"
#include "support/WindowTest.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeView>

namespace {

// Fills in each dialog and presses OK once, says Yes to every question, and keeps the messages.
class TObligingUser : public QObject {
public:
    // The filter sees the events of the whole application for as long as this object lives, since
    // Qt drops a filter when it is destroyed. Create one just around the command that is to be
    // answered.
    TObligingUser(TEntries entries, QString managerAction)
        : FEntries(std::move(entries)), FManagerAction(std::move(managerAction))
    {
        qApp->installEventFilter(this);
    }

    // The texts of all message boxes that are neither questions nor information, so warnings and
    // errors alike.
    QStringList Failures;
    QStringList Successes;
    TTexts ListNotes;                        // what the dialogs said of their lists to pick from
    std::function<void()> Meanwhile = [] {}; // what happens elsewhere while a window is open

private:
    // The answer is queued, not given at once, because the dialog is just being shown and its own
    // event loop has to run first. With the dialog as the context, the call is dropped if the
    // dialog is gone by then. Returning false lets the dialog have its event.
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (auto* dialog = event->type() == QEvent::Show ? qobject_cast<QDialog*>(object) : nullptr)
            QMetaObject::invokeMethod(
                dialog, [this, dialog] { Answer(*dialog); }, Qt::QueuedConnection);
        return false;
    }

    // Deals with one window from its opening to its end. Windows opened by what is pressed here
    // come through the filter in turn, so a manager, its dialog and a question on top are answered
    // from the inside out.
    void Answer(QDialog& dialog)
    {
        // Runs before anything is pressed, so what it changes happens after the command has read
        // its records and before it stores. It runs again for each further window, message boxes
        // included, and must bear being repeated.
        Meanwhile();
        if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
            if (box->icon() != QMessageBox::Question)
                (box->icon() == QMessageBox::Information ? Successes : Failures) += box->text();
            // The button is looked up by its role, so every box that is not a question needs an OK
            // button.
            return box->button(box->icon() == QMessageBox::Question ? QMessageBox::Yes : QMessageBox::Ok)->click();
        }
        // The note is always part of such a dialog but shown only when there is something to say,
        // so hidden ones are passed over.
        if (auto* note = dialog.findChild<QLabel*>("lbl_ListNote"); note && note->isVisible())
            ListNotes.push_back(note->text().toStdString());
        if (dialog.windowTitle().endsWith("Manager"))
            Find<QAction>(dialog, FManagerAction).trigger();
        else if (dialog.windowTitle() != "Label Preview")
            FillIn(dialog);
        // Still open after its one OK, the dialog has been refused or has met a failure, or it is
        // a manager or a preview. Closing it lets the command return, or the test would hang.
        if (dialog.isVisible())
            dialog.reject();
    }

    void FillIn(QDialog& dialog) const
    {
        EnterAll(dialog, FEntries);
        // A patch dialog needs a target. The fifth node in its tree is "idle", and its third port
        // has ID 11, which the cases about a colleague's changes count on.
        if (auto* targets = dialog.findChild<QTreeView*>(); targets && targets->objectName().startsWith("vstPatch")) {
            const QModelIndex lastSystemPort = targets->model()->index(2, 0, targets->model()->index(4, 0));
            targets->setCurrentIndex(lastSystemPort);
        }
        // The buttons are named btn_Ok, btn_OK or cxbtn_Ok, hence the comparison of the ending
        // without case. After the click the dialog may be finished, so nothing more is done with
        // it.
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            if (button->objectName().endsWith("btn_Ok", Qt::CaseInsensitive))
                return button->click();
        }
    }

    TEntries FEntries;
    QString FManagerAction;
};

// What a command does to the stored records when all goes well, and so what may be found there
// after one of its requests has failed.
enum class TWrites {
    Nothing,
    AtOnce,
    InSteps, // a failure may leave the first step stored
};

// One command with the selection it needs and the entries for its dialogs. Entries is passed on to
// each dialog that is filled in. ManagerAction is pressed inside a manager's window and stays
// empty for the rest.
struct TCommandCase {
    const char* List; // whose menu has the command; null for the main window
    std::vector<int> Rows;
    const char* Action;
    TWrites Writes;
    TEntries Entries;
    const char* ManagerAction = "";
};

using enum TWrites;

// The rows are chosen so that each command applies to the fixture: a patch is added at port 3,
// which is free, and the traffic deleted is the spare one. Adding system ports appears twice,
// because a custom port is stored in steps and a run of ports at once. Look-ups by name take the
// first match, so the order of those two matters.
const TCommandCase Commands[] = {
    {nullptr, {}, "act_SiteRefresh", Nothing},
    {nullptr, {}, "act_SiteSelect", Nothing},
    {nullptr, {}, "act_GenerateRecords", Nothing},
    {nullptr, {}, "act_SiteManager", AtOnce, {{"edt_SiteStac", "NEW"}}, "act_Add"},
    {nullptr, {}, "act_SiteManager", AtOnce, {{"edt_SiteName", "Renamed"}}, "act_Edit"},
    {nullptr, {}, "act_SiteManager", AtOnce, {}, "act_Delete"},
    {nullptr, {}, "act_UserManager", AtOnce, {{"edt_UserName", "new"}}, "act_Add"},
    {nullptr, {}, "act_UserManager", AtOnce, {{"edt_FullName", "Renamed"}}, "act_Edit"},
    {nullptr, {}, "act_UserManager", AtOnce, {}, "act_Delete"},
    {nullptr, {}, "act_UserManager", AtOnce, {}, "act_Users_ResetPassword"},
    {"vstOSPNodes", {0}, "act_CableAdd", InSteps, {{"cb_NumFibres", "4"}}},
    {"vstOSPNodes", {1}, "act_CableEdit", AtOnce, {{"mo_Notes", "changed"}}},
    {"vstOSPNodes", {1}, "act_CableDelete", AtOnce},
    {"vstOSPNodes", {0}, "act_CableLabels", Nothing},
    {"vstOSPPorts", {0, 1}, "act_Ports_Batch_TermType", AtOnce, {{"cb_Termination", "DIN"}}},
    {"vstOSPPorts", {0, 1}, "act_Ports_Batch_Rack", AtOnce, {{"edt_Rack", "R9"}}},
    {"vstOSPPorts", {0, 1}, "act_Ports_Batch_SB", AtOnce, {{"se_SB", "9"}}},
    {"vstOSPPorts", {0, 1}, "act_Ports_Batch_CDFVR", AtOnce, {{"se_CDFVR", "9"}}},
    {"vstOSPPorts", {0, 1}, "act_Ports_Batch_Direction", AtOnce, {{"cb_Direction", "TXO"}}},
    {"vstOSPPorts", {0, 1}, "act_Ports_Batch_RemoteSTAC", AtOnce, {{"edt_RemoteStac", "FAR"}}},
    {"vstOSPPorts", {0, 1}, "act_Ports_Batch_Notes", AtOnce, {{"mmo_Notes", "changed"}}},
    {"vstOSPPorts", {0, 1}, "act_Ports_Batch_Traffic", AtOnce, {{"cb_Traffic", "SPARE"}}},
    {"vstOSPPorts", {2}, "act_Patch_Add", AtOnce, {{"mirethcb_Traffic", "SPARE"}}},
    {"vstOSPPorts", {0}, "act_Patch_Move", AtOnce},
    {"vstOSPPorts", {0, 1}, "act_Patch_Swap", AtOnce},
    {"vstOSPPorts", {0, 1}, "act_Patch_Delete", AtOnce},
    {"vstIFCNodes", {0}, "act_CableAdd", InSteps, {{"cb_NumPorts", "4"}}},
    {"vstIFCNodes", {0}, "act_CableEdit", AtOnce, {{"mo_Notes", "changed"}}},
    {"vstIFCNodes", {0}, "act_CableDelete", AtOnce},
    {"vstIFCNodes", {0}, "act_IFCLabelsSelect", Nothing},
    {"vstIFCPorts", {0}, "act_OS_Ports_Batch_Rack", AtOnce, {{"edt_Rack", "R9"}}},
    {"vstSYSNodes", {0}, "act_NodeAdd", AtOnce, {{"edt_NodeName", "new"}, {"cb_NodeType", "OLT"}}},
    {"vstSYSNodes", {0}, "act_NodeEdit", AtOnce, {{"edt_NodeName", "renamed"}}},
    {"vstSYSNodes", {0}, "act_NodeDelete", AtOnce},
    {"vstSYSPorts", {0}, "act_Ports_Add", AtOnce, {{"cxte_CustPort", ""}}},
    {"vstSYSPorts", {0}, "act_Ports_Add", InSteps, {{"cxte_CustPort", "LINE"}}},
    {"vstSYSPorts", {0}, "act_Ports_Add_Splitter", AtOnce},
    {"vstSYSPorts", {0}, "act_Ports_Delete", AtOnce},
    {"vstSYSPorts", {0}, "act_Ports_Batch_SubShelf", AtOnce, {{"se_SubShelf", "3"}}},
    {"vstSYSPorts", {0}, "act_Ports_Batch_CustPort", AtOnce, {{"edt_CustomPort", "LINE"}}},
    {"vstTraffic", {0}, "act_Add", AtOnce, {{"edt_TrafficName", "NEW"}}},
    {"vstTraffic", {0}, "act_Edit", AtOnce, {{"edt_CircuitName", "C1"}}},
    {"vstTraffic", {1}, "act_Delete", AtOnce},
    {"vstTraffic", {0}, "act_AddSeries", AtOnce, {{"edt_FirstTraffic", "A-B OEG 1"}}},
};

// Saving, restoring and emptying the store all go through this list. A table missing here would
// carry changes from one run into the next.
const char* const Tables[] = {"Users", "Site", "Traffic", "Node", "Port"};

class CommandFaults : public TWindowTest {
protected:
    CommandFaults()
    {
        // The nodes get the IDs 1 to 5 in this order, and the cases below name them by number.
        // LIVE becomes traffic 1 and SPARE traffic 2.
        AddNode(SiteID, enOSP, "patched", 3); // ports 1 to 3
        AddNode(SiteID, enOSP, "free", 1);    // 4
        AddNode(SiteID, enIFC, "tie", 1);     // 5, 6
        AddNode(SiteID, enSYS, "busy", 2);    // 7, 8
        AddNode(SiteID, enSYS, "idle", 3);    // 9 to 11
        // Both ports of "busy" are patched to the first cable, so deleting a cable or a system has
        // patches to undo at the other end.
        Patch(1, 7, AddTraffic(SiteID, "LIVE"));
        Patch(2, 8, 1);
        AddTraffic(SiteID, "SPARE");
        Sql("UPDATE Node SET NodeNo=ID");
        Installation->InitialPassword = "initial";
    }

    // The commands that add system ports leave their entries in this global state, and the next
    // test in the process would start with them.
    ~CommandFaults() override { SysAddPortsState = {}; }

    // Every stored row, without its dates.
    TTexts Records() const
    {
        TTexts records;
        for (const TOrmTable* table : CreateModel().Tables) {
            std::string columns = "ID";
            // Names ending in "edOn" are the dates, such as CreatedOn and EditedOn. They differ
            // between two runs of the same command and would make equal results look different.
            for (const TOrmField& field : table->Fields)
                columns += field.Name.ends_with("edOn") ? "" : fmt::format(",{}", field.Name);
            std::ranges::move(Sql(fmt::format("SELECT {} FROM {}", columns, table->Name)), std::back_inserter(records));
        }
        return records;
    }

    // To be called once in a test and before any command, since the copies are what RestoreRecords
    // goes back to.
    void KeepRecords() const
    {
        for (const char* table : Tables)
            Sql(fmt::format("CREATE TABLE Kept{0} AS SELECT * FROM {0}", table));
    }

    void RestoreRecords() const
    {
        const TDatabase database(DatabaseFile, SQLITE_OPEN_READWRITE);
        database.Transact([&] {
            // Without the remembered counters, SQLite continues after the highest ID that is put
            // back. New records then get the same IDs in every run, and the result of a repeated
            // command can be compared with that of the first.
            database.Run("DELETE FROM sqlite_sequence");
            for (const char* table : Tables) {
                database.Run(fmt::format("DELETE FROM {}", table));
                database.Run(fmt::format("INSERT INTO {0} SELECT * FROM Kept{0}", table));
            }
        });
        // The window still shows the records of the previous run and has to load the restored ones
        // before a command is prepared.
        Drive([&] { Window->RefreshAll(); });
    }

    // Selects what the command works on, and has its menu say whether it applies.
    QAction& Prepare(const TCommandCase& command) const
    {
        if (!command.List)
            return Find<QAction>(*Window, command.Action);
        // A list of ports shows those of the selected node, so the first node is selected before
        // the rows. The name follows from that of the port list: vstOSPPorts without its last five
        // letters gives vstOSP, and so vstOSPNodes.
        if (const QString list = command.List; list.endsWith("Ports"))
            SelectRows(List(list.chopped(5) + "Nodes"), {0});
        SelectRows(List(command.List), command.Rows);
        MenuItems(List(command.List));
        return Find<QAction>(PageOf(command.List), command.Action);
    }

    // Compares one telling column of each list with the store, namely one that the commands
    // change. It shows that a page has neither kept an old value nor displayed one that was never
    // stored.
    void ExpectPagesToMatchTheStore() const
    {
        const auto shown = [&](const char* listName, const char* caption) {
            const auto& list = Find<QAbstractItemView>(*Window, listName);
            TTexts texts;
            for (const QString& text : ColumnTexts(list, Column(list, caption)))
                texts.push_back(text.toStdString());
            return texts;
        };
        EXPECT_EQ(shown("vstOSPNodes", "Notes"), Sql("SELECT Notes FROM Node WHERE Node=0"));
        EXPECT_EQ(shown("vstIFCNodes", "Notes"), Sql("SELECT Notes FROM Node WHERE Node=1"));
        EXPECT_EQ(shown("vstSYSNodes", "Element Name"), Sql("SELECT NodeName FROM Node WHERE Node=2"));
        EXPECT_EQ(shown("vstTraffic", "Patch Count"),
                  Sql("SELECT (SELECT COUNT(*) FROM Port WHERE TrafficID=T.ID) FROM Traffic T"));
        // Each patch is listed once, from its end with the lower ID: 1 to 7 counts and 7 to 1 does
        // not.
        EXPECT_EQ(shown("vstPatch", "Traffic Name"),
                  Sql("SELECT TrafficName FROM Port JOIN Traffic T ON T.ID=TrafficID "
                      "WHERE PatchedToID>Port.ID ORDER BY Port.ID"));
        // The list shows only the ports of one cable, so the store is asked for just the IDs
        // shown. SQLite also accepts the empty list that results when every record is gone.
        const std::string ids = fmt::to_string(fmt::join(shown("vstOSPPorts", "ID"), ","));
        EXPECT_EQ(shown("vstOSPPorts", "Rack"), Sql("SELECT Rack FROM Port WHERE ID IN (" + ids + ")"));
    }
};

// The parameter is an index into Commands, so each command is a test of its own and can be run
// alone.
class EachCommand : public CommandFaults, public testing::WithParamInterface<size_t> {};

// Runs the command once undisturbed to learn its requests and its result, and then once for each
// request and kind of failure. Four requests, two of which write, make 2 * 2 + 2 * 3 = 10 further
// runs.
TEST_P(EachCommand, ReportsEveryFailureAndNeverAFalseSuccess)
{
    const TCommandCase& command = Commands[GetParam()];
    Open("Admin");
    KeepRecords();
    const TTexts before = Records();

    // Opening the window has sent requests of its own, and they must not be counted as the
    // command's.
    Requests.clear();
    {
        QAction& action = Prepare(command);
        const TObligingUser user(command.Entries, command.ManagerAction);
        action.trigger();
        // If the command fails without any fault, for instance because an entry no longer suits
        // its dialog, the runs below would prove nothing.
        ASSERT_THAT(user.Failures, IsEmpty());
    }
    const std::vector<TRequest> requests = Requests;
    const TTexts after = Records();
    ASSERT_FALSE(requests.empty());
    // Checks the Writes column of the table itself: a command said to write has to change
    // something, and one said not to must leave the store as it was.
    ASSERT_EQ(after == before, command.Writes == Nothing);

    for (size_t failing = 0; failing < requests.size(); ++failing) {
        const TRequest& request = requests[failing];
        for (const TFault fault : {TFault::Refused, TFault::Unreachable, TFault::AnswerLost}) {
            if (fault == TFault::AnswerLost && request.Effect == TEffect::Reads)
                continue; // the same as unreachable
            SCOPED_TRACE(fmt::format("request {}, {} {}, fault {}", failing, request.Method, request.Path, int(fault)));
            // Every run begins with the same store, or the comparisons with before and after would
            // mean nothing.
            RestoreRecords();
            QAction& action = Prepare(command);
            // Set after the restore and the refresh, so the numbering of requests does not include
            // theirs.
            FailRequest(failing, fault);
            {
                const TObligingUser user(command.Entries, command.ManagerAction);
                action.trigger();
                // These two requests just fill lists of suggestions. Their failure must not stop
                // the command: it is told in a note inside the dialog, and no failure message
                // appears.
                const bool stacs = request.Path.ends_with("ListStacs");
                const bool onlySuggestions = stacs || request.Path.ends_with("ListNodeTypes");
                EXPECT_EQ(user.Failures.isEmpty(), onlySuggestions);
                // A dialog that only deletes offers no list.
                if (onlySuggestions && !std::string_view(command.Action).ends_with("Delete")) {
                    const std::string what = stacs ? "STACs" : "equipment types";
                    EXPECT_THAT(user.ListNotes, ElementsAre(HasSubstr("The " + what + " could not be read")));
                } else {
                    EXPECT_THAT(user.ListNotes, IsEmpty());
                }
                // This holds for a lost answer too. The change may have been stored, but the
                // program cannot know, and so must not report success.
                if (request.Effect == TEffect::Writes) {
                    EXPECT_THAT(user.Successes, IsEmpty());
                }
            }

            const TTexts stored = Records();
            // A write that was refused or never arrived cannot have led to the full result. With a
            // lost answer it can, so that fault is left out.
            if (request.Effect == TEffect::Writes && fault != TFault::AnswerLost) {
                EXPECT_NE(stored, after);
            }
            // The store holds all of the change or none of it, except for commands that work in
            // steps, where a first step may remain.
            EXPECT_TRUE(stored == before || stored == after || command.Writes == InSteps);
            // After the fault, a refresh must succeed and bring the pages back to what is stored,
            // whatever that is.
            Drive([&] { Window->RefreshAll(); });
            ExpectPagesToMatchTheStore();
        }
    }
}

// The index is part of the name because actions occur more than once, such as act_CableAdd for
// both kinds of cable, and the names of tests have to be unique.
INSTANTIATE_TEST_SUITE_P(, EachCommand, testing::Range(size_t(0), std::size(Commands)), [](const auto& test) {
    return fmt::format("{}_{}", test.index, Commands[test.param].Action);
});

// Both the tests of vanished records and those of changed ones expect exactly this text, once and
// without another message.
constexpr char StaleText[] = "The records have changed since they were loaded. Nothing was stored.";

TEST_P(EachCommand, StoresNothingOnceItsRecordsAreGone)
{
    const TCommandCase& command = Commands[GetParam()];
    // Adding a site or a user starts from no existing record, so there is none that could be
    // missing.
    const bool needsNoRecord = !command.List && command.ManagerAction == std::string("act_Add");
    if (command.Writes == Nothing || needsNoRecord)
        return;
    Open("Admin");
    QAction& action = Prepare(command);
    TObligingUser user(command.Entries, command.ManagerAction);
    // All tables are emptied when the first dialog opens: the command has its records by then but
    // has not stored anything. The deletions do not appear in Requests, which the count of zero
    // writes below depends on.
    user.Meanwhile = [this] {
        for (const char* table : Tables)
            Sql(fmt::format("DELETE FROM {}", table));
    };
    Requests.clear();
    action.trigger();

    // Exactly one message. A second one would mean that the command went on after noticing.
    EXPECT_THAT(user.Failures, ElementsAre(StaleText));
    EXPECT_THAT(user.Successes, IsEmpty());
    EXPECT_EQ(std::ranges::count(Requests, TEffect::Writes, &TRequest::Effect), 0);
    // Having found its records gone, the command also has to reload, so that the page shows the
    // empty store. For a manager the reload is seen in the last request, which asks for its whole
    // list and hence has no condition.
    if (command.List)
        ExpectPagesToMatchTheStore();
    else
        EXPECT_THAT(Requests.back().Body, Not(HasSubstr("WHERE"))); // the manager's list
}

// Each case loads the records, changes some of them in SQL as a colleague would, and then runs the
// command. It must stop if it would overwrite or break what the colleague did, and go ahead if the
// change lies in fields or records that it does not touch.
TEST_F(CommandFaults, AColleaguesChangeStopsJustTheCommandsThatWouldUndoIt)
{
    // The first of Commands with that name on that list, and what the colleague has done since it was loaded.
    const struct {
        // The IDs are those of the fixture. In the changes, 15-ID patches 4 and 11 to each other,
        // since 15-4 is 11, and 17-ID does the same for 6 and 11. Port 11 matters as the target
        // that the patch dialogs pick.
        QString List, Action;
        std::string Change;
        // Signatures and dates of editing do not count as a conflict, nor do notes on a port that
        // is being patched. A new rack counts when the rack is about to be set, even if only its
        // case differs, while a new SB does not.
        bool Stops = true;
    } cases[] = {
        {"vstOSPPorts", "act_Patch_Add", "UPDATE Port SET PatchedToID=15-ID WHERE ID IN (4,11)"},
        {"vstOSPPorts", "act_Patch_Add", "DELETE FROM Traffic WHERE ID=2"},
        {"vstOSPPorts", "act_Patch_Add", "UPDATE Port SET Notes='new', EditedBy='bob', EditedOn=7", false},
        {"vstOSPPorts", "act_Patch_Move", "UPDATE Port SET PatchedToID=0, TrafficID=0"},
        {"vstOSPPorts", "act_Patch_Move", "UPDATE Port SET TrafficID=2 WHERE ID=7"},
        {"vstOSPPorts", "act_Patch_Swap", "UPDATE Port SET TrafficID=2 WHERE ID IN (2,8)"},
        {"vstOSPPorts", "act_Patch_Delete", "UPDATE Port SET PatchedToID=4 WHERE ID=8"},
        {"vstOSPPorts", "act_Ports_Batch_Traffic", "UPDATE Port SET PatchedToID=4 WHERE ID=1"},
        {"vstOSPPorts", "act_Ports_Batch_Rack", "UPDATE Port SET Rack='r1' WHERE ID=2"},
        {"vstOSPPorts", "act_Ports_Batch_Rack", "UPDATE Port SET PatchedToID=0, SB=5", false},
        {"vstSYSPorts", "act_Ports_Delete", "UPDATE Port SET PatchedToID=4 WHERE ID=7"},
        {"vstSYSPorts", "act_Ports_Add", "DELETE FROM Node WHERE ID=4"},
        {"vstOSPNodes", "act_CableEdit", "UPDATE Node SET Route=1 WHERE ID=2"},
        {"vstOSPNodes", "act_CableEdit", "UPDATE Node SET EditedBy='bob', EditedOn=7", false},
        {"vstOSPNodes", "act_CableDelete", "UPDATE Port SET PatchedToID=15-ID WHERE ID IN (4,11)"},
        {"vstOSPNodes", "act_CableDelete", "UPDATE Node SET StacB='FAR' WHERE ID=2"},
        {"vstOSPNodes", "act_CableDelete", "UPDATE Node SET StacB='FAR' WHERE ID<>2", false},
        {"vstOSPNodes", "act_CableDelete", "UPDATE Node SET CreatedBy='bob', EditedBy='bob', EditedOn=7", false},
        {"vstIFCNodes", "act_CableDelete", "UPDATE Port SET PatchedToID=17-ID WHERE ID IN (6,11)"},
        {"vstIFCNodes", "act_CableDelete", "UPDATE Node SET Notes='moved' WHERE ID=3"},
        {"vstSYSNodes", "act_NodeDelete", "UPDATE Port SET TrafficID=2 WHERE ID IN (1,7)"},
        {"vstSYSNodes", "act_NodeDelete", "INSERT INTO Port(SiteID,NodeID) VALUES (1,4)"},
        {"vstSYSNodes", "act_NodeDelete", "UPDATE Node SET NodeName='renamed' WHERE ID=4"},
        {"vstSYSNodes", "act_NodeDelete", "UPDATE Node SET NodeName='renamed' WHERE ID=5", false},
        {"vstSYSNodes", "act_NodeDelete", "UPDATE Port SET Notes='new'", false},
        {"vstTraffic", "act_Edit", "UPDATE Traffic SET TrafficName='RENAMED'"},
        {"vstTraffic", "act_Delete", "UPDATE Port SET TrafficID=2 WHERE ID IN (1,7)"},
        {"vstTraffic", "act_Delete", "UPDATE Traffic SET TrafficName='RENAMED' WHERE ID=2"},
        {"vstTraffic", "act_Delete", "UPDATE Traffic SET TrafficName='RENAMED' WHERE ID=1", false},
        {"vstTraffic", "act_Delete", "UPDATE Traffic SET EditedBy='bob', EditedOn=7", false},
    };
    Open("Admin");
    KeepRecords();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Action.toStdString() + " after " + c.Change);
        // The result is used without a check, so every case has to name a list and an action that
        // occur in Commands.
        const TCommandCase& command = *std::ranges::find_if(
            Commands, [&](const TCommandCase& any) { return c.List == any.List && c.Action == any.Action; });
        RestoreRecords();
        // Prepared before the change, so that the command works on the old records. Restoring or
        // refreshing after it would load the new ones and there would be no conflict.
        QAction& action = Prepare(command);
        Sql(c.Change);
        // Taken after the colleague's change and before the command, so any difference later is
        // the command's doing.
        const TTexts theirs = Records();
        const TObligingUser user(command.Entries, {});
        action.trigger();
        EXPECT_EQ(user.Failures, c.Stops ? QStringList(StaleText) : QStringList());
        EXPECT_EQ(Records() == theirs, c.Stops);
    }
}

TEST_F(CommandFaults, APlanOfThousandsOfPortsIsCheckedToItsLastInAFewRequests)
{
    // The fixture has used port IDs 1 to 11, so these ports have 12 to 6011, and the last one,
    // with PortNo 6000, is the record named in the message below.
    const TID big = AddNode(SiteID, enOSP, "big", 6000);
    TSiteData site(0, *Client);
    ASSERT_OK(site.SetSiteID(SiteID));
    ASSERT_OK(site.LoadAll());
    TPortPlan plan;
    for (const TOrmPort& port : site.PortsOf(big))
        plan.push_back(TPortWrite::Update(port, "Rack"));
    Requests.clear();
    EXPECT_OK(CheckPlan(site, plan));
    // Three requests for 6,000 ports mean that the ports are compared in large groups and not one
    // by one.
    EXPECT_LE(Requests.size(), 3);
    // The change is made in the very last port of the plan, so a check that stopped after its
    // first group would miss it.
    Sql("UPDATE Port SET Rack='R2' WHERE PortNo=6000");
    EXPECT_EQ(CheckPlan(site, plan).Failure().Message, "Port record 6011 has a new value in Rack.");
}

TEST_F(CommandFaults, AOneEndedPatchThatWasMendedMeanwhileIsNotDeletedAtOneEnd)
{
    // The window has to open between the two changes: it loads port 1 pointing at 7 while 7 points
    // nowhere. Then Patch completes the patch. Going by what was loaded, the command would clear
    // only port 1 and leave 7 pointing at it.
    Sql("UPDATE Port SET PatchedToID=0 WHERE ID=7");
    Open();
    Patch(1, 7, 1);
    SelectRows(List("vstOSPPorts"), {0});
    PickFromMenu(List("vstOSPPorts"), "Patch Delete", {Accept("PatchDelete", {}, {Message(StaleText)})});
    EXPECT_EQ(Stored<TOrmPort>(1).PatchedToID, 7);
}

// Three ways in are tried: the menu, a double click and the action itself, which is triggered even
// when it is disabled. Whatever opens is filled in and accepted, and still no writing request may
// be sent.
TEST_F(CommandFaults, AReaderCanChangeNothingByAnyCommandOrDoubleClick)
{
    Open("Reader");
    Requests.clear();
    for (const TCommandCase& command : Commands) {
        QAction& action = Prepare(command);
        if (command.List) {
            EXPECT_EQ(action.isEnabled(), command.Writes == Nothing) << command.Action;
            DoubleClickRow(List(command.List), 0);
        }
        const TObligingUser user(command.Entries, command.ManagerAction);
        action.trigger();
    }
    EXPECT_EQ(std::ranges::count(Requests, TEffect::Writes, &TRequest::Effect), 0);
}

TEST_F(CommandFaults, TheLoginLetsNobodyInOnAFailureButDoesNotMindTheCount)
{
    const TID userID = AddUser("ann", "User");
    std::atomic<int> untilFailure = 0;
    // Counts down with each request and answers the one that finds 0 with status 500. With 2, two
    // requests pass, the third fails, and the counter then goes negative, so later ones pass
    // again.
    TScriptedServer flaky([&](const TRequest& request) -> TResult<TAnswer> {
        return untilFailure-- == 0 ? TAnswer{500} : RecordStore->Exchange(request);
    });
    // Port 0 lets the system choose a free one. The login reads its server from Config, so the
    // chosen port is written there.
    const auto server = *THttpServer::Start(flaky, "127.0.0.1", 0);
    Config->Server = "127.0.0.1";
    Config->Port = std::to_string(server->Port());

    constexpr int countingRequest = 5; // after the time, three services and the lookup
    // Every request up to the lookup must keep the user out, with one message. The last one only
    // counts the login, so its failure lets the user in and says nothing.
    for (int failing = 0; failing <= countingRequest; ++failing) {
        untilFailure = failing;
        // Cleared each time, so that a user ID left over from elsewhere cannot pass for the result
        // of this login.
        CurrentUserID = 0;
        const TObligingUser user({{"edt_UserName", "ann"}, {"edt_Password", "secret"}}, {});
        EXPECT_EQ(TUsers_Login::Execute(), failing == countingRequest ? mrOk : mrCancel);
        EXPECT_EQ(CurrentUserID, failing == countingRequest ? userID : 0);
        EXPECT_EQ(user.Failures.size(), failing == countingRequest ? 0 : 1);
    }
    // The login has connected the program to the server made here, which ends with this test.
    Disconnect();
}

} // namespace
