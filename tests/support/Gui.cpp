/*
 * Plays the user for the tests: it sends mouse and key events to widgets found by name and reads
 * back what they show. Modal dialogs block the code that opens them, so Drive runs an action while
 * a timer hands each new dialog to the next step. The functions that take steps go through Drive,
 * and a step may call them in turn to handle a dialog above its own. Failed lookups throw, and
 * Drive turns an exception inside a step into a test failure.
 */
#include "support/Gui.h"

#include "widgets/Controls.h"
#include "widgets/RecordListModel.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

namespace {

// A message box is told by its text, other windows by their title. Failure messages can so name
// whatever turned up.
QString Describe(const QWidget& window)
{
    const auto* box = qobject_cast<const QMessageBox*>(&window);
    return box ? box->text() + " / " + box->informativeText() : window.windowTitle();
}

// Makes a step that expects a message box with exactly this text and presses the given button.
TStep Answer(const QString& text, QMessageBox::StandardButton button)
{
    return [=](QWidget& window) {
        auto* box = qobject_cast<QMessageBox*>(&window);
        // The assertion leaves just this step. Drive then closes the window, so the blocked action
        // can go on.
        ASSERT_TRUE(box && box->button(button))
            << "Expected \"" << text.toStdString() << "\", got " << Describe(window).toStdString();
        EXPECT_EQ(box->text(), text) << box->informativeText().toStdString();
        box->button(button)->click();
    };
}

QPoint CellCentre(QAbstractItemView& list, int row, int column)
{
    const QModelIndex index = list.model()->index(row, column);
    // The cell must be scrolled into view first, since the rectangle is relative to the viewport
    // as it stands now.
    list.scrollTo(index);
    return list.visualRect(index).center();
}

// A table has a vertical header too, so the orientation decides. The list must have a horizontal
// one.
QHeaderView& HeaderOf(const QAbstractItemView& list)
{
    const auto headers = list.findChildren<QHeaderView*>();
    return **std::ranges::find(headers, Qt::Horizontal, &QHeaderView::orientation);
}

// Makes rows comparable whatever day they were written: "2024-05-06 07:08:09" and "2024-05-06"
// both become "DATE".
QString WithoutDates(const QStringList& texts)
{
    return texts.join('|').replace(QRegularExpression(R"(\d{4}-\d\d-\d\d( \d\d:\d\d:\d\d)?)"), "DATE");
}

} // namespace

TStep Dialog(const QString& title, TStep work)
{
    return [title, work = std::move(work)](QWidget& window) {
        ASSERT_EQ(Describe(window), title);
        // The picture is taken before the work, which may close the window.
        Snapshot(window, title);
        if (work)
            work(window);
    };
}

TStep Message(const QString& text)
{
    return Answer(text, QMessageBox::Ok);
}

TStep Question(const QString& text, bool yes)
{
    return Answer(text, yes ? QMessageBox::Yes : QMessageBox::No);
}

// Runs the action and gives each modal dialog that opens meanwhile to the next step. The action
// must block until its dialogs are closed, because the steps are counted as soon as it returns.
// Too many windows and too few are both failures.
void Drive(const std::function<void()>& action, const TSteps& steps)
{
    // Dialogs that are already open belong to a caller. Without this list a Drive inside a step
    // would take that step's own dialog for a new one.
    QWidgetList openBefore = QApplication::topLevelWidgets();
    // Hidden windows are dropped from the list, so a dialog that exists already but is shown
    // during the action still counts as new.
    openBefore.removeIf([](const QWidget* window) { return !window->isVisible(); });

    size_t next = 0;
    QTimer timer;
    timer.callOnTimeout([&] {
        auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!window || openBefore.contains(window))
            return;
        QApplication::setActiveWindow(window);
        try {
            if (next < steps.size())
                steps[next++](*window);
            else
                ADD_FAILURE() << "Unexpected window: " << Describe(*window).toStdString();
        } catch (const std::exception& error) {
            // An exception must not travel through Qt's event loop, so it ends here as a failure.
            ADD_FAILURE() << error.what();
        }
        // Closes what the step left open. Otherwise the action would wait for ever and the test
        // would hang.
        if (window->isVisible())
            window->done(QDialog::Rejected);
    });
    // An interval of 0 fires whenever an event loop runs, and that includes the loop inside a
    // modal dialog.
    timer.start(0);
    action();
    EXPECT_EQ(next, steps.size()) << "Fewer windows opened than expected";
}

void MouseClick(QWidget& widget, QPoint position, int clicks, Qt::MouseButton button)
{
    // An open popup holds the mouse.
    const QWidget* window = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : widget.window();
    // The event goes to the native window, so the point is converted by way of screen coordinates
    // and Qt itself finds the widget below it.
    const QPoint inWindow = window->mapFromGlobal(widget.mapToGlobal(position));
    if (clicks == 2)
        QTest::mouseDClick(window->windowHandle(), button, {}, inWindow);
    else
        QTest::mouseClick(window->windowHandle(), button, {}, inWindow);
}

// Types into whatever has the focus. A '|' stands for the Down key, so "a|" types an a and moves
// down.
void Type(QWidget& window, std::string_view keys)
{
    for (const char key : keys) {
        if (key == '|')
            QTest::keyClick(window.windowHandle(), Qt::Key_Down);
        else
            QTest::keyClick(window.windowHandle(), key);
    }
}

void Click(QWidget& window, const QString& buttonName, const TSteps& steps)
{
    auto& button = Find<QAbstractButton>(window, buttonName);
    EXPECT_TRUE(button.isEnabled() && button.isVisibleTo(&window)) << buttonName.toStdString();
    // The point lies near the left edge because a check box may be wider than the part of it that
    // reacts to a click.
    Drive([&] { MouseClick(button, {10, button.height() / 2}); }, steps);
}

void Trigger(QObject& owner, const QString& actionName, const TSteps& steps)
{
    auto& action = Find<QAction>(owner, actionName);
    // Triggering a disabled action does nothing, so without this check the failure would look like
    // a missing window.
    ASSERT_TRUE(action.isEnabled()) << actionName.toStdString();
    Drive([&] { action.trigger(); }, steps);
}

void Press(QWidget& window, Qt::Key key, const TSteps& steps)
{
    // The key goes to the widget with the focus or, where there is none, to the window itself.
    Drive([&] { QTest::keyClick(window.focusWidget() ? window.focusWidget() : &window, key); }, steps);
}

void Enter(QWidget& window, const QString& editorName, const QString& text)
{
    QWidget& editor = Find(window, editorName);
    EXPECT_TRUE(editor.isEnabled()) << editorName.toStdString();
    QApplication::setActiveWindow(editor.window()); // there is no window manager to do so after a message
    editor.setFocus();
    // A combo box that cannot be edited takes no text, so the entry is chosen from its list and
    // must exist there.
    if (auto* box = qobject_cast<QComboBox*>(&editor); box && !box->isEditable()) {
        ASSERT_GE(box->findText(text), 0) << text.toStdString();
        box->setCurrentIndex(box->findText(text));
        return;
    }
    // Clears the old content first, so entering an empty text leaves the editor empty.
    QTest::keyClick(&editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&editor, Qt::Key_Delete);
    // Characters are sent as text, because one such as "ä" has no plain key to press. A line break
    // becomes the Return key.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, &editor, c == '\n' ? Qt::Key_Return : Qt::Key_unknown, c, Qt::NoModifier);
}

QString TextIn(const QWidget& window, const QString& name)
{
    const QWidget& widget = Find(window, name);
    if (const auto* bar = qobject_cast<const QStatusBar*>(&widget))
        return bar->currentMessage();
    // The first property that the widget has is used. An empty text is still valid and is
    // returned, while a missing property is not.
    for (const char* property : {"currentText", "plainText", "text", "title"}) {
        if (const QVariant text = widget.property(property); text.isValid())
            return text.toString();
    }
    throw std::runtime_error(name.toStdString() + " has no text");
}

// Follows the Tab key from the current focus until a name comes up again. It really moves the
// focus, and widgets without a name all count as one.
QStringList TabOrder(QWidget& window)
{
    QStringList names;
    while (window.focusWidget() && !names.contains(window.focusWidget()->objectName())) {
        names.append(window.focusWidget()->objectName());
        Press(window, Qt::Key_Tab);
    }
    return names;
}

// Finds the nth column with this caption, counting from 1, and throws when there are fewer.
int Column(const QAbstractItemView& list, const QString& caption, int nth)
{
    const auto* records = dynamic_cast<const TRecordListModel*>(list.model());
    for (int column = 0; column < list.model()->columnCount(); ++column) {
        // Record lists are searched by the caption in their column definition, which stays the
        // same even where the header shows something else.
        const QString design = records ? records->Columns()[size_t(column)].Caption
                                       : list.model()->headerData(column, Qt::Horizontal).toString();
        // The count goes down on a match alone, so nth = 2 passes over the first match and returns
        // the second.
        if (design == caption && --nth == 0)
            return column;
    }
    throw std::runtime_error(list.objectName().toStdString() + " has no such column " + caption.toStdString());
}

QStringList ColumnTexts(const QAbstractItemView& list, int column)
{
    QStringList texts;
    for (int row = 0; row < list.model()->rowCount(); ++row)
        texts.append(list.model()->index(row, column).data().toString());
    return texts;
}

QString RowText(const QAbstractItemView& list, int row)
{
    QStringList texts;
    for (int column = 0; column < list.model()->columnCount(); ++column)
        texts.append(list.model()->index(row, column).data().toString());
    return WithoutDates(texts);
}

QString RowText(const QAbstractItemView& list, int row, const QStringList& captions)
{
    QStringList texts;
    int previous = -1;
    for (qsizetype named = 0; named < captions.size(); ++named) {
        const QString& caption = captions[named];
        // A caption named twice means its next column: for A, B, A the last one has one A before
        // it and so asks for the second.
        const int column = Column(list, caption, int(captions.first(named).count(caption)) + 1);
        // Captions must be given in the order of the columns, so a column that has moved is
        // noticed.
        if (column < previous)
            throw std::runtime_error(caption.toStdString() + " stands before " + captions[named - 1].toStdString());
        previous = column;
        texts.append(list.model()->index(row, column).data().toString());
    }
    return WithoutDates(texts);
}

QString Caption(const QAbstractItemView& list, int column)
{
    return list.model()->headerData(column, Qt::Horizontal).toString();
}

QColor CellColour(const QAbstractItemView& list, int row, int column)
{
    return list.model()->index(row, column).data(Qt::BackgroundRole).value<QColor>();
}

void SelectRows(QAbstractItemView& list, const std::vector<int>& rows)
{
    for (const int& row : rows) {
        // A plain click on the first row replaces the old selection, and Ctrl adds the others. The
        // first is told by its address, not its value. A row listed twice would be switched off
        // again.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, &row == rows.data() ? Qt::NoModifier : Qt::ControlModifier,
                          CellCentre(list, row, 1));
    }
}

void DoubleClickRow(QAbstractItemView& list, int row, const TSteps& steps)
{
    SelectRows(list, {row});
    Drive([&] { QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, CellCentre(list, row, 1)); }, steps);
}

void ClickHeader(QAbstractItemView& list, int column, Qt::KeyboardModifiers modifiers)
{
    QHeaderView& header = HeaderOf(list);
    list.scrollTo(list.model()->index(0, column));
    // Clicks the middle of the header section, away from its edges, where a press would start a
    // resize.
    QTest::mouseClick(header.viewport(), Qt::LeftButton, modifiers,
                      {header.sectionViewportPosition(column) + header.sectionSize(column) / 2, 8});
}

// Opens the menu for a column and returns it still open, or null when none came up. The caller has
// to close it.
QMenu* OpenMenu(QAbstractItemView& list, int column, const TSteps& steps)
{
    list.scrollTo(list.model()->index(0, column));
    const QPoint position(HeaderOf(list).sectionViewportPosition(column) + 5, 5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, position, list.viewport()->mapToGlobal(position));
    Drive([&] { QApplication::sendEvent(list.viewport(), &event); }, steps);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// Lists the visible items: a separator is "-", and a disabled item stands in parentheses. The list
// is empty when no menu opens.
QStringList MenuItems(QAbstractItemView& list, int column, const TSteps& steps)
{
    QStringList items;
    if (QMenu* menu = OpenMenu(list, column, steps)) {
        Snapshot(*menu, menu->objectName());
        for (const QAction* action : menu->actions()) {
            if (action->isVisible())
                items += action->isSeparator() ? "-"
                         : action->isEnabled() ? action->text()
                                               : '(' + action->text() + ')';
        }
        menu->close();
    }
    return items;
}

void PickFromMenu(QAbstractItemView& list, const QString& caption, const TSteps& steps, int column)
{
    QMenu* menu = OpenMenu(list, column, {});
    ASSERT_TRUE(menu) << "No menu for " << caption.toStdString();
    // An open menu would hold the mouse and get in the way of the dialogs that the item opens. So
    // it is closed first and the action is triggered directly.
    menu->close();
    const QList<QAction*> actions = menu->actions();
    const auto action = std::ranges::find(actions, caption, &QAction::text);
    ASSERT_TRUE(action != actions.end() && (*action)->isEnabled()) << caption.toStdString();
    Drive([&] { (*action)->trigger(); }, steps);
}

void Snapshot(QWidget& window, const QString& name)
{
    // Pictures are taken when this variable names a folder, and an ordinary run skips them.
    const QString folder = qEnvironmentVariable("DUCTORA_SHOTS");
    if (folder.isEmpty())
        return;
    QApplication::sendPostedEvents();
    // Characters that do not suit a file name are replaced, so "Select Site" is saved as
    // Select_Site.png. A later picture of the same name replaces the earlier one.
    window.grab().save(folder + '/' + QString(name).replace(QRegularExpression(R"(\W+)"), "_") + ".png");
}
