#pragma once
// One graded random attribute of a piece of equipment.
#include "model/Enums.h"

namespace tarnel {

class EquipmentAttributeData {
  public:
    StatType type = StatType::Hp;
    double value = 0;
    AttributeGrade grade = AttributeGrade::D;

    bool operator==(const EquipmentAttributeData&) const = default;
};

}  // namespace tarnel
