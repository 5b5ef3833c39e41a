// Tying a template field to a database column and untying it. The ties, with the line
// table's counts and roles, come together with the template file that stores them; until
// then the two buttons change nothing, and neither do the editor's calls to them (Borrar
// and Modificar of a tied field, the field dialog's closing).
#include "seqimport/frmCrearPlantilla.h"

void frmCrearPlantilla::cmdAsociar_Click() {}

void frmCrearPlantilla::cmdDesasociar_Click() {}
