// Linked into a program that carries the printing code itself (the window
// tests): the print sheet finds the plugin among the linked ones, and no
// module is loaded.

#include <QtPlugin>

Q_IMPORT_PLUGIN(RudderPrintPlugin)
