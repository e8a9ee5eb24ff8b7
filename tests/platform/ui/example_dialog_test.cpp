/*
 * Builds the example dialog from its content and checks that its texts fit in two languages, then
 * works its list, slider and button by pointer. The steps share one dialog and run in sequence,
 * with the closing tap last because it hides the dialog.
 */
#include "platform/ui/scroll_view.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "ui_test.hpp"

namespace tv {
namespace {

using ExampleDialogTest = UiTest;

TEST_F(ExampleDialogTest, ItsTextsFitInEnglishAndVietnameseAndItsButtonsCloseIt) {
    SetScreen({1136.f, 640.f});
    const Ref<Object> dialog = MakeUi("extends: ui/example_dialog");
    const auto expectAllFit = [&] {
        for (const Ref<Text>& text : dialog->GetAllInChildren<Text>()) {
            EXPECT_TRUE(text->Fits()) << text->object().Path() << ": " << text->text;
        }
    };
    expectAllFit();
    const std::pair<const char*, const char*> vietnamese[] = {
        {"root/title", "Chuồng Ngựa Hoàng Gia"},
        {"root/message", "Chọn một chiến mã cho chặng đường phía trước. Kéo danh sách để xem tất cả."},
        {"root/volume/label", "Âm nhạc"},
        {"root/cancel/label", "Hủy bỏ"},
        {"root/ok/label", "Xuất phát"},
        {"root/list/rows/grey/name", "CHIẾN MÃ XÁM PHI NHANH NHƯ GIÓ"},
    };
    for (const auto& [path, text] : vietnamese) dialog->Child(path)->Get<Text>()->text = text;
    Step();
    expectAllFit();

    // The list scrolls, the slider slides, and a button closes the dialog.
    const Vec2 list = At(dialog, "root/list");
    Press(list);
    // Drags the list 60 upwards; the position must end strictly between its two limits, so the
    // drag has to move it without running to the end.
    MoveTo(list + Vec2{0.f, 60.f});
    Release(list + Vec2{0.f, 60.f});
    EXPECT_GT(dialog->Child("root/list")->Get<ScrollView>()->NormalizedPosition().y, 0.f);
    EXPECT_LT(dialog->Child("root/list")->Get<ScrollView>()->NormalizedPosition().y, 1.f);
    // One pixel in from the left edge, so the value is close to 0 but need not be exactly 0.
    Tap(RectAt(dialog, "root/volume/slider").ScreenBox().min + Vec2{1.f, 10.f});
    EXPECT_LT(dialog->Child("root/volume/slider")->Get<Slider>()->Value(), 0.05f);
    // Still open after the drag and the slider tap, so the closing below is the button's doing.
    EXPECT_TRUE(dialog->IsActiveSelf());
    Tap(At(dialog, "root/ok"));
    EXPECT_FALSE(dialog->IsActiveSelf());
}

}  // namespace
}  // namespace tv
