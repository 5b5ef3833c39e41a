// The date picker: its display format from the short-date setting, and the changes and
// keys it reports.
#include "platform/DTPicker.h"

#include "support/ImprimirQt.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QWidget>

namespace {

TEST(DTPicker, FormatoDeMesesNoDeMinutos)
{
    // In the short-date setting, lowercase "mm" means month. Qt's displayFormat reads "mm" as
    // minutes, so it must become "MM"; "dd" and "yyyy" pass through unchanged.
    EXPECT_EQ(DTPicker::FormatoPresentacion(QStringLiteral("dd/mm/yyyy")), QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(DTPicker::FormatoPresentacion(QStringLiteral("mm/dd/yyyy")), QStringLiteral("MM/dd/yyyy"));

    DTPicker p;
    p.FijarFormato(QStringLiteral("dd/mm/yyyy"));
    p.setDate(QDate(2024, 3, 9));
    EXPECT_EQ(p.displayFormat(), QStringLiteral("dd/MM/yyyy"));
    // 9 March 2024 under "dd/MM/yyyy" shows zero-padded: "09/03/2024".
    EXPECT_EQ(p.text(), QStringLiteral("09/03/2024"));
}

TEST(DTPicker, AvisaDelCambioYDeLasTeclas)
{
    QWidget ventana;
    auto *p = new DTPicker(&ventana);
    p->setDate(QDate(2024, 3, 9));
    ventana.show();
    p->setFocus();
    QSignalSpy cambios(p, &DTPicker::Change), abajo(p, &DTPicker::KeyDown), pulsadas(p, &DTPicker::KeyPress);

    p->setDate(QDate(2024, 3, 10));
    EXPECT_EQ(cambios.count(), 1) << "a date written by code is a change too";

    QTest::keyClick(p, Qt::Key_Delete);
    ASSERT_EQ(abajo.count(), 1);
    EXPECT_EQ(abajo.takeFirst().at(0).toInt(), int(Qt::Key_Delete));
    EXPECT_EQ(pulsadas.count(), 0) << "Delete types nothing";

    for (const auto &[tecla, caracter] : {std::pair{Qt::Key_5, '5'}, std::pair{Qt::Key_X, 'x'}}) {
        QTest::keyClick(p, tecla);
        ASSERT_EQ(pulsadas.count(), 1);
        // A plain letter key reports its lowercase character, so Key_X gives 'x'.
        EXPECT_EQ(pulsadas.takeFirst().at(0).toInt(), int(caracter));
    }
    QTest::keyClick(p, Qt::Key_Backspace);
    ASSERT_EQ(pulsadas.count(), 1);
    // Backspace reports character code 8 through KeyPress, unlike Delete.
    EXPECT_EQ(pulsadas.takeFirst().at(0).toInt(), 8);
    // The Delete signal was already taken off the spy, so these three are from 5, X and Backspace:
    // every key reports KeyDown.
    EXPECT_EQ(abajo.count(), 3);
}

} // namespace
