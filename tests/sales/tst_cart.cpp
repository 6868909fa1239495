#include "common/amount.h"
#include "sales/cart.h"

#include <QtTest>

// The cart's money at the limit of the money columns (DECIMAL(15,2)): a line or a total that
// would not fit is refused and leaves the cart as it was.
class TestCart : public QObject {
    Q_OBJECT

    static common::MenuItemRow item(const QString &kode, db::Money harga) {
        return {kode, QStringLiteral("Menu ") + kode, harga};
    }

private slots:
    void initTestCase() {
        common::setAmountLocale(QLocale(QLocale::Indonesian, QLocale::Indonesia));
    }

    // Each step puts (code, price, qty); the last step's answer and the cart after it.
    void moneyLimit_data() {
        using Step = std::tuple<QString, db::Money, long long>;
        QTest::addColumn<QList<Step>>("steps");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<db::Money>("total");
        QTest::addColumn<long long>("qty");
        QTest::addColumn<int>("lines");
        const db::Money max = common::kMaxMoney;
        QTest::newRow("a line of exactly the limit")
            << QList<Step>{{"A", max, 1}} << true << max << 1LL << 1;
        QTest::newRow("a line past the limit")
            << QList<Step>{{"A", max, 2}} << false << db::Money(0) << 0LL << 0;
        QTest::newRow("a product past 64 bits")
            << QList<Step>{{"A", max, sales::kMaxQuantity}} << false << db::Money(0) << 0LL << 0;
        QTest::newRow("lines adding up to the limit")
            << QList<Step>{{"A", max - 1, 1}, {"B", 1, 1}} << true << max << 2LL << 2;
        QTest::newRow("a line whose total passes the limit")
            << QList<Step>{{"A", max - 1, 1}, {"B", 1, 2}} << false << max - 1 << 1LL << 1;
        QTest::newRow("a replaced line passing the limit keeps the old one")
            << QList<Step>{{"A", max / 2, 1}, {"B", 2, 1}, {"A", max / 2, 2}} << false
            << max / 2 + 2 << 2LL << 2;
        QTest::newRow("a replaced line frees its amount")
            << QList<Step>{{"A", max, 1}, {"A", max, 0}, {"B", max, 1}} << true << max << 1LL << 2;
    }

    void moneyLimit() {
        using Step = std::tuple<QString, db::Money, long long>;
        QFETCH(QList<Step>, steps);
        QFETCH(bool, accepted);
        sales::Cart cart;
        bool last = false;
        for (const auto &[kode, harga, qty] : steps)
            last = cart.put(item(kode, harga), qty);
        QCOMPARE(last, accepted);
        QTEST(cart.total(), "total");
        QTEST(cart.qty(), "qty");
        QTEST(int(cart.lines().size()), "lines");
        db::Money sum = 0;
        for (const sales::CartLine &l : cart.lines()) {
            QCOMPARE(l.jumlah, l.harga * l.qty);
            sum += l.jumlah;
        }
        QCOMPARE(cart.total(), sum);
    }

    // The same code again replaces the quantity (not adds to it) and keeps the line's place;
    // removing a line takes its amount off the total.
    void replaceAndRemove() {
        sales::Cart cart;
        QVERIFY(cart.put(item("B01", 15000), 2));
        QVERIFY(cart.put(item("B02", 5000), 1));
        QVERIFY(cart.put(item("B01", 15000), 3));
        QCOMPARE(cart.rows(), (QList<QStringList>{{"B01", "Menu B01", "15.000", "3", "45.000"},
                                                  {"B02", "Menu B02", "5.000", "1", "5.000"}}));
        QCOMPARE(cart.total(), db::Money(50000));
        QCOMPARE(cart.qty(), 4LL);
        cart.remove(0);
        QCOMPARE(cart.total(), db::Money(5000));
        QCOMPARE(cart.lines().value(0).kode, QStringLiteral("B02"));
        cart.clear();
        QVERIFY(cart.isEmpty());
        QCOMPARE(cart.total(), db::Money(0));
    }
};

QTEST_GUILESS_MAIN(TestCart)
#include "tst_cart.moc"
