// Working the real windows as a user would. Every action says which modal windows it expects; any other one fails the
// test and is closed, so nothing hangs.
//
// With DUCTORA_SHOTS set to a folder, each window is saved there as a picture; DUCTORA_DARK gives a dark palette.
#pragma once

#include "support/StoreTest.h"

#include <QAbstractItemView>
#include <QMenu>

template <class T = QWidget>
T& Find(const QObject& parent, const QString& name)
{
    auto* found = dynamic_cast<T*>(parent.findChild<QObject*>(name));
    if (!found)
        throw std::runtime_error("There is no " + name.toStdString());
    return *found;
}

// Deals with one modal window. If the window is still open afterwards, it is cancelled.
using TStep = std::function<void(QWidget& window)>;
using TSteps = std::vector<TStep>;

TStep Dialog(const QString& title, TStep work = {});
// A message box with exactly this text, which is acknowledged.
TStep Message(const QString& text);
TStep Question(const QString& text, bool yes);

// Runs `action`, and gives each modal window that it opens to the next step.
void Drive(const std::function<void()>& action, const TSteps& steps = {});

// As the window system delivers them: to the window, whether or not that has closed meanwhile. '|' is the arrow down.
void MouseClick(QWidget& widget, QPoint position = {10, 10}, int clicks = 1, Qt::MouseButton button = Qt::LeftButton);
void Type(QWidget& window, std::string_view keys);

void Click(QWidget& window, const QString& buttonName, const TSteps& steps = {});
// The action must be enabled.
void Trigger(QObject& owner, const QString& actionName, const TSteps& steps = {});
void Press(QWidget& window, Qt::Key key, const TSteps& steps = {});

// Replaces an editor's text by typing, and leaves it unfinished; or picks that item of a pick list.
void Enter(QWidget& window, const QString& editorName, const QString& text);
// Of an editor, a label, a button, a group or a status bar.
QString TextIn(const QWidget& window, const QString& name);

// The names of the widgets that Tab visits, from the one that has the focus.
QStringList TabOrder(QWidget& window);

// The nth column of this caption in the list's column table, whatever its caption on show has become.
int Column(const QAbstractItemView& list, const QString& caption, int nth = 1);

QStringList ColumnTexts(const QAbstractItemView& list, int column);
// "a|b|c", in the columns' own order, with DATE in place of a date.
QString RowText(const QAbstractItemView& list, int row);
// The same of only the columns of these captions, which must stand in this order, with others between them or not. A
// caption named again stands for its next column. So a column that is added leaves the text alone.
QString RowText(const QAbstractItemView& list, int row, const QStringList& captions);
QString Caption(const QAbstractItemView& list, int column);
QColor CellColour(const QAbstractItemView& list, int row, int column);

// A click on the first, a Ctrl+click on the others.
void SelectRows(QAbstractItemView& list, const std::vector<int>& rows);
void DoubleClickRow(QAbstractItemView& list, int row, const TSteps& steps = {});
void ClickHeader(QAbstractItemView& list, int column, Qt::KeyboardModifiers modifiers = {});

// Asks for the list's menu over this column, leaving the selection alone. Null when none opens.
QMenu* OpenMenu(QAbstractItemView& list, int column = 1, const TSteps& steps = {});
// The captions of that menu's visible items, with "-" for a separator and brackets around those that are disabled.
QStringList MenuItems(QAbstractItemView& list, int column = 1, const TSteps& steps = {});
// Opens that menu and picks an item, which must be enabled.
void PickFromMenu(QAbstractItemView& list, const QString& caption, const TSteps& steps = {}, int column = 1);

void Snapshot(QWidget& window, const QString& name);
