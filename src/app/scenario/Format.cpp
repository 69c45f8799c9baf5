/*
 * Builds the table of steps and conditions in two layers, the core families first and then the ad
 * and mission ones, and shares one finished copy.
 */
#include "app/scenario/Format.h"

#include "app/scenario/AdSteps.h"
#include "app/scenario/Conditions.h"
#include "app/scenario/MissionSteps.h"
#include "app/scenario/Steps.h"

namespace ms::scenario {

Vocabulary CoreVocabulary() {
  Vocabulary vocabulary;
  AddSessionSteps(vocabulary);
  AddInputSteps(vocabulary);
  AddFieldSteps(vocabulary);
  AddDeviceSteps(vocabulary);
  AddFileSteps(vocabulary);
  AddStateConditions(vocabulary);
  AddObjectConditions(vocabulary);
  AddWidgetConditions(vocabulary);
  AddEventConditions(vocabulary);
  return vocabulary;
}

Vocabulary StandardVocabulary() {
  Vocabulary vocabulary = CoreVocabulary();
  AddAdSteps(vocabulary);
  AddMissionSteps(vocabulary);
  return vocabulary;
}

// Built on the first call and kept until the program ends, so references to its entries stay valid
// between calls.
const Vocabulary& Format() {
  static const Vocabulary format = StandardVocabulary();
  return format;
}

}  // namespace ms::scenario
