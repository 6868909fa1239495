#pragma once

#include "common/workingdialog.h"
#include "db/sql.h"
#include "sales/cart.h"

#include <QDialog>
#include <QString>

#include <memory>
#include <optional>

namespace sales {
class ItemSelector;
}

namespace Ui {
class frmCafeTransUmum;
}

// Sale entry: the walk-in cart, its payment and receipt, and the orders of a chosen day.
class frmCafeTransUmum : public common::WorkingDialog {
    Q_OBJECT

public:
    explicit frmCafeTransUmum(QWidget *parent = nullptr);
    ~frmCafeTransUmum() override;

    void TabelBarang();
    void TabelHistory();
    void DataHistory();
    void cekTanggal();
    // Puts the selected item with txtJumlah's quantity in the cart; false, with the cart as it
    // was, when the line's amount or the total would pass what the money columns hold.
    [[nodiscard]] bool InsertBarang();
    void hitungTotal();
    void clearBarang();
    void Bersih();
    // Records the cart and prints its receipt; false when nothing was stored.
    bool SimpanBarang();
    // Prints the receipt of the order in txtTransId.
    void CetakStrukUlang();

public slots:
    // Reads the drop-downs, the history and the server date again, for a window whose reads
    // failed while the server was away (the session watch calls it once it reconnected).
    void refreshAfterReconnect();
    // KELUAR, Esc and the close box: asks first while a sale's outcome is unknown.
    void reject() override;

private:
    // The fills, the history and the dates, when the window is first shown.
    void load() override;
    void wireKeyboard();
    // Shows the cart's lines and totals.
    void showCart();
    // Delete on a cart line: the line goes, the totals follow.
    void removeCartLine();
    // The history of the picked day; its failure is returned, not shown.
    [[nodiscard]] std::optional<db::Error> fillHistory();
    // Reads the drop-downs, the history and the server date; the first failure shows once.
    void fillAll();
    // Remembers the code of a sale whose outcome is unknown (empty: none) and locks the cart
    // while there is one.
    void setUnknownCode(const QString &code);
    // True when no outcome is unknown, or the cashier chose to go on without it.
    bool leaveUnknownOutcome();
    void cmdInsert_Click();
    void cmdBayar_Click();
    void Command1_Click();
    void cmdStok_Click();
    void cmdCetak_Click();
    void ListView2_DblClick();

    std::unique_ptr<Ui::frmCafeTransUmum> ui;
    sales::ItemSelector *itemSelector_ = nullptr;
    sales::Cart cart_;
    // The last attempt's COMMIT reply was lost and the server could not be asked since: the
    // next BAYAR looks this code up before it writes anything.
    QString unknownCode_;
    bool paying_ = false;
    // A read failed: the lists or the server date may be missing until they are read again.
    bool stale_ = false;
};
