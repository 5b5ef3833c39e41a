#pragma once
// The checks the beneficiary window runs before it saves, as functions of the values it
// shows and of the database's answers: the window gathers the values, asks the checks,
// then puts the focus and shows the box. The rules run in a fixed order and stop at the
// first that fails, so the message names the first field the user has to put right.
#include <QString>

#include <functional>
#include <optional>

namespace ReglasBeneficiarios {

// What the window shows, as typed (the checks trim where their rules say so).
struct Campos {
    QString codBen, nombre, plaza, cp, provincia, localidad, email, codPaisBenef;
    QString codPais, entidad, oficina, dc, cuenta, descCuenta, dirSwift;
    QString lblIBAN;                 // "ES" and the check digits of the national account
    bool optSi = false;
    bool optNo = false;
    bool optNoVisible = false;       // the national layout is shown
    bool descCuentaVisible = false;  // the EU or other-country layout is shown
    bool altaBeneficiario = false;   // a new beneficiary is being entered
};

// The database's answers. The three order and account questions answer nothing
// (nullopt) when they failed: they have told the user already, and the check refuses.
struct Consultas {
    std::function<bool(const QString &clave)> existeBeneficiario;
    std::function<std::optional<bool>(const QString &clave)> tieneCheques;
    std::function<std::optional<bool>(const QString &clave)> tieneChequesTransEsp;
    std::function<std::optional<bool>(const QString &clave, const QString &cuenta)> tieneCtasConOADaNo;
    std::function<int(const QString &pais)> tipoCuenta;
    std::function<bool(const QString &pais)> existePais;
};

struct Resultado {
    enum class Tipo {
        Valido,
        Rechazo,             // information box titled "Lirvane" with the message
        FaltaBeneficiario,   // warning box titled with the window's caption
        Silencioso           // refused; the failed lookup has shown its own box
    };
    Tipo tipo = Tipo::Valido;
    QString mensaje;
    QString foco;                // control to focus
    bool cursorAlFinal = false;  // caret after the box's last character
    QString aviso;               // a warning to show before accepting (inactive SWIFT)

    bool Valido() const { return tipo == Tipo::Valido; }
};

// The beneficiary frame, with the address that its orders and accounts require.
Resultado ValidarBeneficiario(const Campos &c, const Consultas &q);
// The account panel.
Resultado ValidarCuenta(const Campos &c, const Consultas &q);

// Parts of the checks the window also asks on its own.
// The national account as stored: "ES", check digits and the 20 digits, trimmed pieces.
QString CuentaNacional(const Campos &c);

} // namespace ReglasBeneficiarios
