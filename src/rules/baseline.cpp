/*
 * Computes the baselines of skills and secondary statistics from the primary values and writes
 * them to the sheet. The formula tables pick the path: a weighted sum, a bounded half table, a
 * step rule, a copied text or a fixed word. The small calculators return numbers without writing,
 * so other rules can add their own terms before storing a result.
 */
#include "baseline.h"

namespace duskarn {
namespace {

// Tables that cover the primary values 1 to 10: a base plus half the value, remainder dropped.
std::optional<std::int32_t> halfValueTable(std::int32_t value, std::int32_t base) {
    // The range check looks at the statistic alone, so a shift in `base` never widens or narrows
    // the table.
    if (value < kTableFirst || value > kTableLast) return std::nullopt;
    // With base 5, a value of 7 gives 5 + 3 = 8.
    return base + value / kTableDivisor;
}

constexpr std::int32_t kActionPointsBase = secondaryFormula(Secondary::ActionPoints).terms.constant;
constexpr std::int32_t kHitPointsPerLevelBase =
    secondaryFormula(Secondary::HitPointsPerLevel).terms.constant;

} // namespace

std::int32_t weightedSum(PrimaryValues& values, const LinearFormula& formula) {
    std::int32_t sum = formula.constant;
    for (Stat s : kStats) {
        // A statistic of weight 0 is skipped before its field is parsed, so its content cannot
        // affect this formula.
        if (const std::int32_t w = formula[s]; w != 0) sum += w * values[s];
    }
    return sum;
}

std::int32_t baselineSum(const Sheet& sheet, Secondary value) {
    return weightedSum(sheet, secondaryFormula(value).terms);
}

std::optional<std::int32_t> actionPoints(std::int32_t dexterity, std::int32_t shift) {
    return halfValueTable(dexterity, kActionPointsBase + shift);
}

std::optional<std::int32_t> hitPointsPerLevel(std::int32_t endurance, std::int32_t shift) {
    return halfValueTable(endurance, kHitPointsPerLevelBase + shift);
}

std::int32_t healingRate(std::int32_t endurance, std::int32_t shift) {
    std::int32_t rate = kHealingRateBelow;
    // The last step reached wins, so the steps must stay in ascending order: Endurance 9 passes 6
    // and 9 and gets rate 3.
    for (const HealingRateStep& step : kHealingRateSteps)
        if (endurance >= step.fromEndurance) rate = step.rate;
    return rate + shift;
}

std::int32_t strengthBonus(std::int32_t strength) {
    // Strength 6 gives 1, and 7 gives 7 - 5 = 2.
    return strength >= kStrengthBonusFrom ? strength - kStrengthBonusOffset : kStrengthBonusBelow;
}

void writeIfAny(Sheet& sheet, EditId edit, std::optional<std::int32_t> value) {
    if (value) sheet.setNumber(edit, *value);
}

// `shift` has no effect on a Copy or a Word. A HalfTable statistic outside 1 to 10 leaves the
// field's old content standing.
void writeBaseline(Sheet& sheet, Secondary value, std::int32_t shift) {
    const EditId field = valueField(value);
    const SecondaryFormula& f = secondaryFormula(value);
    switch (f.derivation) {
    case Derivation::Sum:
        return sheet.setNumber(field, weightedSum(sheet, f.terms) + shift);
    case Derivation::HalfTable:
        return writeIfAny(sheet, field,
                          halfValueTable(statValue(sheet, inputOf(f)), f.terms.constant + shift));
    case Derivation::StrengthBonus:
        return sheet.setNumber(field, strengthBonus(statValue(sheet, inputOf(f))) + shift);
    case Derivation::HealingRate:
        return sheet.setNumber(field, healingRate(statValue(sheet, inputOf(f)), shift));
    case Derivation::Copy:
        // The statistic's text, not a number computed from it; no race moves a copy.
        return sheet.setText(field, sheet.text(valueField(inputOf(f))));
    case Derivation::Word:
        return sheet.setText(field, f.word);
    }
}

void writeBaselineSkills(Sheet& sheet) {
    // Made anew for each pass, since values already read are not refreshed when a field changes.
    PrimaryValues values(sheet);
    for (int i = 0; i < kSkillCount; ++i)
        sheet.setNumber(valueField(skillAt(i)), skillBaseline(values, skillAt(i)));
}

void writeBaselineDerived(Sheet& sheet) {
    // The cast relies on the Secondary values running from 0 without gaps.
    for (int i = 0; i < kSecondaryCount; ++i) writeBaseline(sheet, static_cast<Secondary>(i));
    writeBaselineSkills(sheet);
}

} // namespace duskarn
