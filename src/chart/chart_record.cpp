#include "chart/chart_record.h"

#include <stdexcept>

#include "foundations/text.h"

namespace velorin {

std::string cutText(const std::string& text, std::size_t capacity) {
  return leftChars(text, capacity);
}

void copyHeader(const ChartRecord& from, ChartRecord& to) {
  to.birth = from.birth;
  to.jdUT = from.jdUT;
  to.ramc = from.ramc;
  to.zodiacMode = from.zodiacMode;
  to.ayanamsa = from.ayanamsa;
  to.techniqueParam = from.techniqueParam;
  to.techniqueParam2 = from.techniqueParam2;
  to.houseSystem = from.houseSystem;
  to.direction = from.direction;
}

namespace {
void checkSlot(int index) {
  // A slot outside 0..4 is a programming error, never a state a user can reach.
  if (index < 0 || index >= kSlotCount) throw std::out_of_range("chart slot out of range");
}
}  // namespace

ChartRecord& Workspace::slot(int index) {
  checkSlot(index);
  return slots_[static_cast<std::size_t>(index)];
}

const ChartRecord& Workspace::slot(int index) const {
  checkSlot(index);
  return slots_[static_cast<std::size_t>(index)];
}

void Workspace::setCurrentSlot(int index) {
  checkSlot(index);
  currentSlot_ = index;
}

void Workspace::setOtherSlot(int index) {
  checkSlot(index);
  otherSlot_ = index;
}

void Workspace::copySlot(int from, int to) {
  if (from != to) slot(to) = slot(from);
}

void Workspace::copyBirthData(int from, int to) { slot(to).birth = slot(from).birth; }

}  // namespace velorin
