/*
 * Runs the transfer window. It shows the institution's account with its balance and holder, lets
 * the user pick a destination and type an amount, and posts through transfers::ValidasiTransaksi
 * after the check and a confirmation. unknownWithdrawal_ carries the withdrawal number of an
 * attempt with an unknown outcome into the next attempt, which looks it up first. After a posting,
 * BalanceRecalc recomputes the balances, and when it ends the balance and the transfer list are
 * read again.
 */
#include "transfers/frmMadamatTrans.h"
#include "ui_frmMadamatTrans.h"

#include "common/amount.h"
#include "common/fill.h"
#include "common/nextkey.h"
#include "common/writemessage.h"
#include "core/busy.h"
#include "core/messages.h"
#include "core/program.h"
#include "core/session.h"
#include "db/gateway.h"
#include "transfers/balancerecalc.h"
#include "transfers/frmInfo.h"
#include "transfers/frmMadamatPilih.h"
#include "transfers/transfer.h"

namespace {

// What an amount box shows after a change: a whole number is grouped, anything else stays as
// typed so that the checks see what the user typed, never a rounded value.
QString amountBoxText(const QString &text) {
    // Text that parseWholeNumber rejects, such as an empty box, comes back unchanged, so the
    // handlers below set nothing for it.
    const auto value = common::parseWholeNumber(text.trimmed());
    return value ? common::formatAmount(static_cast<qint64>(*value)) : text;
}

} // namespace

frmMadamatTrans::frmMadamatTrans(QWidget *parent)
    : common::WorkingDialog(parent)
    , ui(std::make_unique<Ui::frmMadamatTrans>())
    , recalc_(new transfers::BalanceRecalc(this)) {
    // recalc_ has this window as its parent, so it is destroyed with the window.
    ui->setupUi(this);
    // "0" is the amount that hasUnsavedChanges treats as empty.
    ui->txtNominal->setText(QStringLiteral("0"));
    // Columns are set once here; DataTrans only replaces the rows.
    TabelTrans();

    connect(ui->cmdCari, &QPushButton::clicked, this, &frmMadamatTrans::cmdCari_Click);
    connect(ui->cmdBaru, &QPushButton::clicked, this, &frmMadamatTrans::cmdBaru_Click);
    connect(ui->cmdValidasi, &QPushButton::clicked, this, &frmMadamatTrans::cmdValidasi_Click);
    connect(ui->cmdKeluar, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->txtNominal, &QLineEdit::textChanged, this, &frmMadamatTrans::txtNominal_Change);
    // The slot runs on this window's thread, once per batch of joined requests.
    connect(recalc_, &transfers::BalanceRecalc::finished, this, &frmMadamatTrans::saldoDihitung);
    connect(ui->txtSaldo, &QLineEdit::textChanged, this, [this](const QString &text) {
        // The box is set only when the shown text differs, so the textChanged raised by setText
        // ends once the text no longer changes.
        const QString shown = amountBoxText(text);
        if (shown != text)
            ui->txtSaldo->setText(shown);
    });
}

frmMadamatTrans::~frmMadamatTrans() = default;

void frmMadamatTrans::load() {
    ui->txtTanggal->setText(core::now().date().toString(QStringLiteral("dd/MM/yyyy")));
    // CekSaldo reads the account from txtNorekLembaga, so the setting must be in the box before it
    // runs.
    ui->txtNorekLembaga->setText(core::settings().noRekening);
    CekSaldo();
    DataTrans();
    ui->cmdCari->setFocus();
}

void frmMadamatTrans::TabelTrans() {
    ui->ListView1->setColumns(transfers::history::columns());
}

void frmMadamatTrans::DataTrans() {
    core::BusyCursor busy;
    transfers::TransFill fill = transfers::transRows();
    ui->ListView1->setRows(std::move(fill.rows));
    // The count is taken from the list itself, so it matches the rows actually read, even after a
    // failure.
    ui->txtJumlahData->setText(QString::number(ui->ListView1->rowCount()));
    ui->txtJumlahKeluar->setText(common::formatAmount(fill.jumlahKeluar));
    common::reportFillFailure(fill.failure);
}

void frmMadamatTrans::Bersih() {
    ui->txtNorek->clear();
    ui->txtNama->clear();
    // The institution's account, balance and holder stay as they are; only the destination and the
    // amount are reset.
    ui->txtNominal->setText(QStringLiteral("0"));
    ui->txtTransId->clear();
}

bool frmMadamatTrans::hasUnsavedChanges() const {
    const QString amount = ui->txtNominal->text().trimmed();
    // A blank or "0" amount counts as no change. Any other text counts, even one the check would
    // refuse.
    return !ui->txtNorek->text().isEmpty() || !ui->txtNama->text().isEmpty() ||
           !(amount.isEmpty() || amount == QLatin1String("0"));
}

void frmMadamatTrans::CekSaldo() {
    const transfers::Holder h = transfers::CekSaldo(ui->txtNorekLembaga->text());
    // An account the card system does not know shows an empty name and a zero balance.
    ui->txtSaldo->setText(common::formatAmount(transfers::wholeRupiah(h.saldo)));
    ui->txtAtasNama->setText(h.nama);
    common::reportFillFailure(h.failure);
}

void frmMadamatTrans::cmdCari_Click() {
    // The picker lives only for this call. A cancelled pick leaves both boxes as they were.
    frmMadamatPilih picker(this);
    connect(&picker, &frmMadamatPilih::accountChosen, this,
            [this](const QString &rekening, const QString &nama) {
                ui->txtNorek->setText(rekening);
                ui->txtNama->setText(nama);
            });
    picker.exec();
    // Focus moves to the amount whatever the outcome, with its text selected so that typing
    // replaces it.
    ui->txtNominal->setFocus();
    ui->txtNominal->selectAll();
}

void frmMadamatTrans::cmdBaru_Click() {
    Bersih();
    ui->cmdCari->setFocus();
}

void frmMadamatTrans::txtNominal_Change(const QString &text) {
    const QString shown = amountBoxText(text);
    if (shown != text)
        ui->txtNominal->setText(shown);
}

void frmMadamatTrans::cmdValidasi_Click() {
    // The check takes the texts as shown, and the field it names decides where focus goes.
    const auto failure = transfers::checkTransfer(
        {ui->txtNorek->text(), ui->txtNama->text(), ui->txtNominal->text()});
    if (failure) {
        msg::exclamation(failure->message);
        if (failure->field == transfers::TransferField::Cari)
            ui->cmdCari->setFocus();
        else
            ui->txtNominal->setFocus();
        return;
    }
    // Nothing is written unless the user confirms.
    if (msg::askYesNo(QStringLiteral("Apakah yakin akan melakukan transaksi ini?"), windowTitle()))
        ValidasiTransaksi();
}

void frmMadamatTrans::showInfo(const QString &text) {
    frmInfo info(this);
    info.setInfo(text);
    info.exec();
}

void frmMadamatTrans::ValidasiTransaksi() {
    using transfers::Outcome;
    transfers::Transfer t;
    t.rekeningLembaga = ui->txtNorekLembaga->text();
    t.rekeningTujuan = ui->txtNorek->text();
    t.namaTujuan = ui->txtNama->text();
    // An amount that does not parse becomes 0, which ValidasiTransaksi refuses as SaldoKurang.
    t.jumlah = transfers::nominalOf(ui->txtNominal->text()).value_or(0);
    t.channel = core::settings().channel;
    t.lembagaTransId = core::settings().lembagaTransId;
    t.alias = core::CurrentUser().aliasText();
    t.day = core::now().date();

    // The busy cursor lasts only for the call, so it is gone before any message below opens.
    const transfers::Result result = [&] {
        core::BusyCursor busy;
        return transfers::ValidasiTransaksi(t, unknownWithdrawal_);
    }();
    // Only an attempt whose outcome is still unknown is remembered; a busy account wrote
    // nothing and settled nothing.
    if (result.outcome == Outcome::Unknown)
        unknownWithdrawal_ = result.withdrawalId;
    else if (result.outcome != Outcome::Busy)
        unknownWithdrawal_.clear();

    // Every outcome but Posted returns with the entry as typed, so the user can retry without
    // picking again.
    switch (result.outcome) {
    case Outcome::SaldoKurang:
        // The balance is read again before the notice, so the window shows what the server holds
        // now.
        CekSaldo();
        showInfo(QStringLiteral("SALDO KURANG"));
        return;
    case Outcome::Busy:
        msg::exclamation(
            QStringLiteral("Transaksi sedang diproses di komputer lain, silakan coba lagi."));
        return;
    case Outcome::NumbersFull:
        // The message is built from the same rule that ran out of numbers, with this transfer's
        // day.
        msg::exclamation(
            common::keysExhaustedMessage(transfers::transIdKeyRule(t.lembagaTransId, t.day)));
        return;
    case Outcome::Failed:
        common::reportWrite(result.write,
                            {QStringLiteral("Transaksi gagal, tidak ada yang tersimpan."),
                             msg::Icon::Exclamation,
                             {}});
        return;
    case Outcome::Unknown: {
        // The connection message is shown once. A different error text is added on its own line
        // after the advice.
        const QString reason =
            result.write.error && result.write.error->text() != db::kConnectionMessage
                ? QStringLiteral("\n") + result.write.error->text()
                : QString();
        msg::exclamation(db::kConnectionMessage +
                         QStringLiteral("\nHasil transaksi belum diketahui, periksa daftar "
                                        "transaksi sebelum mengulang.") +
                         reason);
        return;
    }
    case Outcome::Posted:
        break;
    }
    // The postings are stored: the entry clears at once. The balances are recomputed after the
    // notice (so that a failure is told after it), off the window's thread; the balance and the
    // list follow when that ends.
    Bersih();
    ui->cmdCari->setFocus();
    msg::information(QStringLiteral("Transaksi Sukses!"));
    // A transfer posted while a recompute is running is joined into one further run, so the
    // procedure never runs twice at once for this window.
    recalc_->request();
}

// The balance and the list are reloaded even after a failure, because the postings are stored
// either way.
void frmMadamatTrans::saldoDihitung(bool ok, const QString &reason) {
    if (!ok)
        msg::exclamation(QStringLiteral("Saldo belum dihitung ulang.\n") + reason);
    CekSaldo();
    DataTrans();
}
