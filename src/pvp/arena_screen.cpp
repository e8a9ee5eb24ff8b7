/*
 * Keeps no state of its own beyond the object a SpinnerCopy holds until its destructor, and sends
 * text ids through ReadDecimal into the numeric lookup, so both forms share one set of ranges.
 */
#include "pvp/arena_screen.hpp"

#include "platform/ui/text.hpp"
#include "state/arena_requests.hpp"

namespace tv {

SpinnerCopy::SpinnerCopy(const Template& spinner) {
    if (spinner) {
        copy_ = spinner.Instantiate();
        if (copy_) copy_->SetActive(true);
    }
}

SpinnerCopy::~SpinnerCopy() {
    if (copy_) copy_->Destroy();
}

void ShowPlain(const Ref<Text>& label, std::string_view text) {
    if (Text* shown = label.get()) {
        shown->richText = false;
        shown->text = std::string(text);
    }
}

void DestroyChildren(Object& parent) {
    for (const Ref<Object>& child : parent.Children()) {
        if (child) child->Destroy();
    }
}

std::optional<int> UnitIconIndex(int id) {
    if (id >= 90001 && id <= 90007) return id - 90001;
    for (int family = 0; family < 3; ++family) {
        const int first = 61001 + 1000 * family;
        // With 62003, family is 1 and first is 62001, so the place is 7 + 5 + 2 = 14; 63005 gives
        // 21, the last.
        if (id >= first && id <= first + 4) return 7 + 5 * family + (id - first);
    }
    return std::nullopt;
}

std::optional<int> UnitIconIndex(std::string_view id) {
    const std::optional<int> number = ArenaServer::ReadDecimal(id);
    return number ? UnitIconIndex(*number) : std::nullopt;
}

}  // namespace tv
