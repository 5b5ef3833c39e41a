#pragma once
// Maintenance of the working database file.
namespace Tools {
// First run: the template in the database's folder becomes the database, and the
// built-in administrator gets the initial password. A leftover template is removed.
void PrepararBDInicial();
} // namespace Tools
