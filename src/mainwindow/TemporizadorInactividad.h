#pragma once
// The main window's inactivity timer around a long operation (an export, an import, a
// reference-file import): the operation stops it, with the count at 0, when it starts,
// and starts it again, with the count at 0, when it ends, but only when an inactivity
// limit is set. Without a loaded main window only the count changes.
namespace TemporizadorInactividad {

void Parar();
void Reanudar();

// Stopped while the object lives.
class Pausa {
public:
    Pausa() { Parar(); }
    ~Pausa() { Reanudar(); }
    Pausa(const Pausa &) = delete;
    Pausa &operator=(const Pausa &) = delete;
};

} // namespace TemporizadorInactividad
