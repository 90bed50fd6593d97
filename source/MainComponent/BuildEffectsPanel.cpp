#include "MainComponent/MainComponent.h"

// Construction of the EFFECTS sub-panel, its shared slot controls and its twelve views.

void MainComponent::buildEffectsPanel() {}
