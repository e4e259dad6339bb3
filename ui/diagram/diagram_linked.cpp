// Linked into a program that carries the diagram's code itself (the window
// tests): the main window and the note find the plugin among the linked
// ones, and no module is loaded.

#include <QtPlugin>

Q_IMPORT_PLUGIN(RudderDiagramPlugin)
