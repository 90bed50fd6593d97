#include "MainComponent/MainComponent.h"

// Edit handling. Every handler has landed in its own file: typed values in
// MainComponentTypedEdits*.cpp, selections in MainComponentSelectionEdits*.cpp.
