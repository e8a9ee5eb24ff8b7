/*
 * Makes the services twice with a scene load in between and checks that the first managers, and an
 * alert opened through them, are still there while the second copies are gone.
 */
#include "services/ads_controller.hpp"
#include "services/native_dialog_manager.hpp"
#include "services_test.hpp"

namespace tv {
namespace {

using OnePerProcessTest = ServicesTest;

TEST_F(OnePerProcessTest, TheFirstOfEachKindOutlivesSceneLoadsAndALaterCopyDestroysOnlyItself) {
    Define("scenes/next", "children: {ground: {}}");
    MakeServices();
    const Ref<AdsController> adverts = AdsController::Instance();
    const Ref<NativeDialogManager> alerts = NativeDialogManager::Instance();
    ASSERT_TRUE(adverts && alerts);
    EXPECT_FALSE(adverts->object().Parent());
    NativeDialogManager::ShowMessageDialog("Kept", "An alert open across the scene load.");

    world_.LoadSceneNow("next");
    MakeServices();  // the boot scene's copy, loaded again
    Step();
    EXPECT_EQ(AdsController::Instance(), adverts);
    EXPECT_EQ(NativeDialogManager::Instance(), alerts);
    // Comparing with the references taken before the load shows that the survivor is the first
    // object, not merely that one is left.
    EXPECT_THAT(FindAll<AdsController>(), testing::ElementsAre(adverts));
    EXPECT_THAT(FindAll<NativeDialogManager>(), testing::ElementsAre(alerts));
    EXPECT_EQ(NativeDialogManager::OpenCount(), 1);
    EXPECT_TRUE(FindNamed("ground"));
}

}  // namespace
}  // namespace tv
