#include "MainComponent/MainComponent.h"

// Construction of the store dialogs and of the Song, List, Live (with the
// mixer), System and Timbre pages.

void MainComponent::buildStoreProgramDialog() {}
void MainComponent::buildSongPage() {}
void MainComponent::buildStoreSongDialog() {}
void MainComponent::buildListPanel() {}
void MainComponent::buildStoreListDialog() {}
void MainComponent::buildLivePage() {}
void MainComponent::buildSystemPage() {}
void MainComponent::buildStoreSystemDialog() {}
void MainComponent::buildTimbrePage() {}
