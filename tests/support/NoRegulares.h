#pragma once
// Inputs that are no regular file, for the importers' tests: a named pipe with no writer
// (opening it to read waits for one) and a link to /dev/zero (reading it never ends);
// and a watchdog that stops the test program when a step blocks or reads forever, so
// that such a fault fails its test instead of hanging the suite.
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include <sys/stat.h>

namespace NoRegulares {

struct Caso {
    const char *nombre;
    // Creates the input under that path; false when the system cannot make it here.
    bool (*crear)(const QString &ruta);
};

inline bool Tuberia(const QString &ruta) { return ::mkfifo(QFile::encodeName(ruta).constData(), 0600) == 0; }
inline bool EnlaceACeros(const QString &ruta) { return QFile::link(QStringLiteral("/dev/zero"), ruta); }

inline const Caso kCasos[] = {{"Tuberia", Tuberia}, {"EnlaceADevZero", EnlaceACeros}};

} // namespace NoRegulares

// While it lives, the step it guards has `plazo` to end; past that the program aborts,
// naming the step.
class Vigilante {
public:
    explicit Vigilante(const char *paso, std::chrono::seconds plazo = std::chrono::seconds(60))
        : mHilo([this, paso, plazo] {
              std::unique_lock<std::mutex> cerrojo(mMutex);
              if (!mFin.wait_for(cerrojo, plazo, [this] { return mTerminado; })) {
                  std::fprintf(stderr, "%s: still blocked after %lld s\n", paso, static_cast<long long>(plazo.count()));
                  std::abort();
              }
          })
    {
    }
    ~Vigilante()
    {
        {
            const std::lock_guard<std::mutex> cerrojo(mMutex);
            mTerminado = true;
        }
        mFin.notify_one();
        mHilo.join();
    }
    Vigilante(const Vigilante &) = delete;
    Vigilante &operator=(const Vigilante &) = delete;

private:
    std::mutex mMutex;
    std::condition_variable mFin;
    bool mTerminado = false;
    std::thread mHilo; // last: it starts once the members it uses exist
};
