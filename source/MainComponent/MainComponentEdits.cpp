#include "MainComponent/MainComponent.h"

// Edit handling: typed values, combo boxes, sliders, song lists, key-range
// bars and mixer labels. Placeholders until the edit handlers land.

void MainComponent::comboBoxChanged (juce::ComboBox*) {}
void MainComponent::labelTextChanged (juce::Label*) {}
void MainComponent::sliderValueChanged (juce::Slider*) {}
void MainComponent::listBoxChanged (CustomListBox*) {}
void MainComponent::listBoxItemDropped (CustomListBox*, int, juce::DragAndDropTarget::SourceDetails) {}
void MainComponent::listBoxItemClicked (CustomListBox*, int, const juce::MouseEvent&) {}
void MainComponent::keyRangeClicked (KeyRange*) {}
void MainComponent::labelDoubleClicked (ButtonLabel*, const juce::MouseEvent&) {}
