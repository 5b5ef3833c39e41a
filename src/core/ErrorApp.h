#pragma once
// The one error type of the application: number, description and source, like the
// error object every data and controller method traps and raises again.
#include <QString>
#include <exception>
#include <utility>

class ErrorApp : public std::exception {
public:
    ErrorApp(long numero, QString descripcion, QString origen = {})
        : numero(numero), descripcion(std::move(descripcion)), origen(std::move(origen)),
          mUtf8(this->descripcion.toUtf8()) {}

    const char *what() const noexcept override { return mUtf8.constData(); }

    long numero;
    QString descripcion;
    QString origen;

private:
    QByteArray mUtf8;
};

// Runs f; an error escaping it is raised again with the same number and description
// under the given source. Any other exception becomes an ErrorApp with that source.
template <class F>
decltype(auto) ConOrigen(const char *origen, F &&f)
{
    try {
        return std::forward<F>(f)();
    } catch (const ErrorApp &e) {
        throw ErrorApp(e.numero, e.descripcion, QString::fromLatin1(origen));
    } catch (const std::exception &e) {
        throw ErrorApp(-1, QString::fromLocal8Bit(e.what()), QString::fromLatin1(origen));
    }
}
