#include "MainComponent/MainComponent.h"

// Edit handling. Placeholders until the edit handlers land; whoever implements
// one of these in its own file removes it from here.

// Selections: combo boxes, sliders and knobs, song lists, key-range bars, mixer labels
void MainComponent::comboBoxChanged (juce::ComboBox*) {}
void MainComponent::sliderValueChanged (juce::Slider*) {}
void MainComponent::listBoxChanged (CustomListBox*) {}
void MainComponent::listBoxItemDropped (CustomListBox*, int, juce::DragAndDropTarget::SourceDetails) {}
void MainComponent::listBoxItemClicked (CustomListBox*, int, const juce::MouseEvent&) {}
void MainComponent::keyRangeClicked (KeyRange*) {}
void MainComponent::labelDoubleClicked (ButtonLabel*, const juce::MouseEvent&) {}
