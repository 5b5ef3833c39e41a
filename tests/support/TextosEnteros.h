#pragma once
// Whether a window shows every text whole: the captions of its labels, buttons, check
// boxes, option buttons and frames, and the headers of its grids.
#include <QStringList>

class QWidget;

// One line per visible text that its control cuts ("lblNombre: Nombre (needs 60 px, has
// 50)"); empty when every text fits. Data in text boxes and grid cells is not judged;
// neither is a grid column whose header is meant to be cut (vaSpread::AjusteCabecera).
QStringList TextosCortados(QWidget *ventana);

class vaSpread;
// One line per cell of the visible data columns whose text its column cuts ("sprGrid
// row 2 col 3: 1.234.567,89 (needs 95 px, has 90)"); empty when every cell shows whole
// (the grid may scroll sideways to show it).
QStringList DatosCortados(const vaSpread *grid);

// The visible data columns that reach beyond the grid's view, so that reading them needs
// the grid scrolled sideways ("sprGrid col 7: Descripción error (ends at 900 px, view 781)").
QStringList ColumnasFueraDeVista(const vaSpread *grid);

class QAbstractItemView;
class QModelIndex;
// The tooltip that the view shows with the pointer over the middle of that item; empty
// when it shows none.
QString PistaDe(QAbstractItemView *vista, const QModelIndex &indice);
