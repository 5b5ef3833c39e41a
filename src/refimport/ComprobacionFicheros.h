#pragma once
// The start-up check of the reference files, run by each load of the logon window once
// the database is open: "Paises.ini", "usuarios_empresa.ini", "Oficinas-QX.ini" and
// "Favoritos.ini", in this order, are offered for import when their table is empty or
// their CRC-32 differs from the one loaded from the main INI file; a countries or
// offices file missing while its table is empty is reported. The countries file that the
// installer wrote is offered only while the countries table is empty. Whatever was
// written is shown in the finished progress window until the user closes it.
class QTimer;

namespace ComprobacionFicheros {

// With the logon window's inactivity timer. True when a countries or offices file is
// missing while its table is empty: the logon window then offers the download page.
// Never raises: an error stops the check and is reported.
bool Comprobar(QTimer *temporizador);

} // namespace ComprobacionFicheros
