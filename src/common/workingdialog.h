#pragma once

#include <QDialog>
#include <QWidget>

class QShowEvent;

// The one window skeleton: a window is built and wired in its constructor, and reads its data
// when it is first shown, so that an opener can set public members (such as view) in between.
namespace common {

// A working window shown as a dialog (modal from the menu or from another window).
class WorkingDialog : public QDialog {
    Q_OBJECT

public:
    using QDialog::QDialog;

protected:
    // Reads the window's data; runs once, when the window is first shown.
    virtual void load() = 0;
    void showEvent(QShowEvent *event) override;

private:
    bool loaded_ = false;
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
