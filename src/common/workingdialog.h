#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <initializer_list>

class QShowEvent;

// The one window skeleton: a window is built and wired in its constructor, and reads its data
// when it is first shown, so that an opener can set public members (such as view) in between.
namespace common {

// A working window shown as a dialog (modal from the menu or from another window).
//
// Esc, KELUAR (wired to reject()) and the close box all end in reject(). An editor that holds
// typed, unsaved changes asks there before it closes; a save or a reset that closes the window
// goes through accept() and asks nothing.
class WorkingDialog : public QDialog {
    Q_OBJECT

public:
    using QDialog::QDialog;

    void reject() override;

    // True while the entry fields hold what a close would lose: by default, while the watched
    // entries differ from what the window last loaded, saved or cleared.
    virtual bool hasUnsavedChanges() const;

protected:
    // Reads the window's data; runs once, when the window is first shown.
    virtual void load() = 0;
    void showEvent(QShowEvent *event) override;

    // The entry fields of an editor: line edits and drop-downs by their shown text, check boxes
    // by their state, a tree by the check marks of its items.
    void watchEntries(std::initializer_list<QWidget *> entries);
    // The entries as they stand are what the window loaded, saved or cleared. Runs by itself
    // after load(); an editor calls it after it shows a record, saves or clears.
    void markEntriesSaved();

private:
    QStringList entryState() const;

    bool loaded_ = false;
    QList<QPointer<QWidget>> entries_;
    QStringList savedState_;
};

// The same skeleton for a plain widget that lives inside another window, such as the data
// browser in the main window's working area.
class WorkingWidget : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

    // Closes the window whole: the frame that holds it (a sub-window of the working area) when
    // there is one, which closes the widget first, otherwise the widget itself.
    void closeWindow();

protected:
    // Reads the window's data; runs once, when the window is first shown.
    virtual void load() = 0;
    void showEvent(QShowEvent *event) override;

private:
    bool loaded_ = false;
};

} // namespace common
