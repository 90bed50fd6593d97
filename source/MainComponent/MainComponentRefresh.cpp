#include "MainComponent/MainComponent.h"

// Message hand-over, timers and the refreshes that construction and the page
// switches call. The empty bodies are placeholders: whoever implements one of
// these in its own file removes it from here.
