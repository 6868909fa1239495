/*
 * Maps set_app key/text rows onto the Settings string members and loads them all at once. It also
 * sizes the coloured status panels. LoadSettings fills a fresh Settings through applySetting and
 * only then replaces the global one. A key the table does not name is ignored.
 */
#include "app/modParameter.h"

#include "common/twips.h"
#include "db/reader.h"

namespace app {

bool applySetting(core::Settings &s, const QString &key, const QString &value) {
    struct Key {
        const char *name;
        QString core::Settings::*field;
    };
    // Each key name points to a Settings member. The loop takes the first exact match, and the key
    // names are all different.
    static const Key keys[] = {
        {"AppName", &core::Settings::appName},
        {"Url", &core::Settings::url},
        {"Version", &core::Settings::version},
        {"Channel", &core::Settings::channel},
        {"NoRekening", &core::Settings::noRekening},
        {"LembagaNama", &core::Settings::lembagaNama},
        {"LembagaAlamat", &core::Settings::lembagaAlamat},
        {"PinEnable", &core::Settings::pinEnable},
        {"LembagaTransKet", &core::Settings::lembagaTransKet},
        {"LembagaTransID", &core::Settings::lembagaTransId},
        {"LembagaTransMax", &core::Settings::lembagaTransMax},
    };
    for (const Key &k : keys) {
        if (key == QLatin1String(k.name)) {
            s.*(k.field) = value;
            return true;
        }
    }
    return false;
}

const QString &settingsSql() {
    static const QString sql = QStringLiteral("SELECT * FROM set_app");
    return sql;
}

std::optional<db::Error> LoadSettings(const QSqlDatabase &conn) {
    core::Settings loaded;
    db::Reader r(settingsSql(), {}, conn);
    // The columns are looked up by name, because SELECT * gives no fixed column order.
    const int key = r.column(QStringLiteral("app_case"));
    const int text = r.column(QStringLiteral("app_text"));
    while (r.next())
        applySetting(loaded, r.text(key), r.text(text));
    // The settings are replaced even when the read failed. Keys not reached stay empty rather than
    // keeping their old values.
    core::settings() = loaded;
    return r.failure();
}

int colouredPanelWidth(int textWidthPixels, int dpi) {
    return textWidthPixels + common::twipsToPixels(75, dpi);
}

} // namespace app
