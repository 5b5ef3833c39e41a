#pragma once
// Loading the configuration: settings-store values under SOFTWARE\Kesmo and the two
// INI files (section "Datos Kesmo") into the module-level settings.
#include <QLocale>
#include <QString>

namespace Tools {

inline const QString kSeccionINI = QStringLiteral("Datos Kesmo");

QString strLeerINI(const QString &fichero, const QString &seccion, const QString &clave);
bool blnEscribirINI(const QString &fichero, const QString &clave, const QString &valor);
// Loads everything; shows the stop message and returns false on a missing file or limit.
bool blnCargarConfiguracion(QString &strUsuario);
bool blnLeerValorRegistro(long raiz, const QString &clave, const QString &nombre, QString &valor);
QString strLeerOrdenanteRegistro();
void DetectarFormatoFecha(const QLocale &locale = QLocale());
// The locale whose formats the program uses (amounts, dates): the user's regional
// settings; with none (the C or POSIX locale of a bare system) Spanish (Spain), whose
// formats the program's texts and files are written for.
QLocale LocaleDeFormatos(const QLocale &sistema);
// Makes that locale the default for the whole program, from the system's.
void FijarLocaleDeFormatos();

// The database key and the administrator's initial password are settings of the store,
// with their factory values as defaults.
QString strClaveBD();
QString strPasswordAdministradorInicial();

// The .mcr name of a database path (every ".mdb" replaced by ".mcr").
QString strRutaMcr(const QString &rutaBD);
// The folder part of a path, up to and including its last separator ("" when none).
QString strCarpetaDe(const QString &ruta);
// The existing file of that name in the folder, whatever its letter case; "" when none.
QString strBuscarFichero(const QString &carpeta, const QString &nombre);
// Whether a path names one of the program's own files, which nothing it writes may ever
// replace: the working database and any file in its folder (its template, temporary
// files), the backup copy (either name), both INI files, the character-filter and
// valid-accounts files and the settings store. Links and "." or ".." are resolved first.
bool blnFicheroDelPrograma(const QString &ruta);
// Whether the program may write a whole file under that name beside a file the user
// chose (error file, template, options, backup, report PDF): "" when it may; otherwise
// why not, in Spanish, to show the user: a symbolic link, anything but a regular file,
// or one of the program's own files. Nothing is ever written through a link.
QString strMotivoDestinoProhibido(const QString &ruta);

} // namespace Tools
