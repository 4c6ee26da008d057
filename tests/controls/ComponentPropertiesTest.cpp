// Components and pictures given to controls by name, as a script or a stored form gives them: an
// image list or a menu named by its component name (on the form, or as "Form.Name"), a picture
// read from a PNG file; wrong names and wrong kinds refused with a message that says which.

#include "ControlsTestSupport.h"

#include "controls/base/NuvBitmapList.h"
#include "controls/buttons/NuvButtonGroup.h"
#include "controls/buttons/NuvCheckBox.h"
#include "controls/buttons/NuvSpeedButton.h"
#include "controls/lists/NuvTrackBar.h"
#include "platform/forms/Menus.h"
#include "platform/script/ScriptRunner.h"

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// The fixture builds a form with the list Images1, the menu Menu1 and four named controls, plus a
// temporary directory for pictures.
class ComponentPropertiesTest : public ControlsTest {
protected:
    ComponentPropertiesTest()
        : Form(MakeForm({0, 0, 320, 240})), Dir(std::filesystem::temp_directory_path() /
                                                ("nuv-component-props-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(Dir);
        List = &MakeComponent<TNuvBitmapList>(*Form);
        List->SetName("Images1");
        // Two 16 x 16 items: red, then blue, each with a black top-left pixel, the colour a
        // glyph is keyed on.
        TBitmap strip(32, 16);
        strip.Fill(clRed);
        strip.Canvas().FillRect(TRect{16, 0, 32, 16}, clBlue);
        strip.SetPixel(0, 0, clBlack);
        strip.SetPixel(16, 0, clBlack);
        // With clNone as the mask colour, the black corners stay in the items as ordinary pixels.
        List->AddList(strip, 16, clNone);
        Menu = &MakeComponent<TPopupMenu>(*Form);
        Menu->SetName("Menu1");
        Button = &Place<TNuvSpeedButton>("Button1", {10, 10, 50, 50});
        Place<TNuvCheckBox>("Check1", {60, 10, 160, 30});
        Place<TNuvTrackBar>("Track1", {60, 40, 260, 80});
        Place<TNuvCheckGroup>("Group1", {10, 90, 210, 200});
    }
    // This removes the directory and every picture saved into it.
    ~ComponentPropertiesTest() override { std::filesystem::remove_all(Dir); }

    // Controls need a name so that scripts can find them, and a parent so that they paint.
    template <class T> T& Place(const char* name, TRect bounds) {
        auto& c = MakeComponent<T>(*Form);
        c.SetName(name);
        c.SetBoundsRect(bounds);
        c.SetParent(Form.get());
        return c;
    }
    TScriptResult Run(const std::string& script) {
        // Each call makes its own runner over the shared headless environment.
        TScriptRunner runner(Headless);
        return runner.Run(script);
    }
    // A 16 x 16 picture of one colour, saved as a PNG file: its top-left pixel, the colour a
    // glyph is keyed on, is black, and the one right of it white.
    std::string SavePicture(const std::string& name, TColor color) {
        TBitmap picture(16, 16);
        picture.Fill(color);
        picture.SetPixel(0, 0, clBlack);
        picture.SetPixel(1, 0, clWhite);
        const std::string path = (Dir / name).string();
        // EXPECT rather than ASSERT is used here, because gtest's ASSERT macros return void and
        // this function returns the path.
        EXPECT_TRUE(picture.SaveToPNGFile(path));
        return path;
    }

    std::unique_ptr<TForm> Form;
    std::filesystem::path Dir;
    TNuvBitmapList* List = nullptr;
    TPopupMenu* Menu = nullptr;
    TNuvSpeedButton* Button = nullptr;
};

TEST_F(ComponentPropertiesTest, AReferenceIsSetByNameReadBackAndRefusedForAWrongNameOrKind) {
    struct TCase {
        std::string Control, Property, Target, WrongKind, WrongKindMessage, Unknown;
    };
    // Each wrong-kind target is an existing component of another class, and the expected message
    // names that actual class.
    const TCase cases[] = {
        {"Button1", "ImageList", "Images1", "Menu1", "'Menu1' is no image list (it is a TPopupMenu)",
         "no image list named 'Nothing'"},
        {"Button1", "DropDownMenu", "Menu1", "Images1", "'Images1' is no popup menu (it is a TNuvBitmapList)",
         "no popup menu named 'Nothing'"},
        {"Check1", "ImageList", "Images1", "Button1", "'Button1' is no image list (it is a TNuvSpeedButton)",
         "no image list named 'Nothing'"},
        {"Track1", "ImageList", "Images1", "Check1", "'Check1' is no image list (it is a TNuvCheckBox)",
         "no image list named 'Nothing'"},
        {"Group1", "GlyphImageList", "Images1", "Menu1", "'Menu1' is no image list (it is a TPopupMenu)",
         "no image list named 'Nothing'"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Control + " " + c.Property);
        const std::string set = "set " + c.Control + " " + c.Property + " ";
        const std::string expect = "expect " + c.Control + " " + c.Property + " ";
        // Every control named in the table is one the fixture placed on the form.
        const TPropInfo* info = GetPropInfo(*Form->FindComponent(c.Control), c.Property);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(PropKindName(info->Kind), "Component");

        TScriptResult result = Run(set + c.Target + "\n" + expect + c.Target + "\n");
        EXPECT_TRUE(result.Ok) << result.Message;

        result = Run(set + c.WrongKind + "\n");
        EXPECT_FALSE(result.Ok);
        EXPECT_EQ(result.Message, "line 1: " + c.WrongKindMessage);
        result = Run(set + "Nothing\n");
        EXPECT_EQ(result.Message, "line 1: " + c.Unknown);
        result = Run(expect + c.Target + "\n");
        // The target set at the start of this case still reads back after both refusals.
        EXPECT_TRUE(result.Ok) << "a refused name changes nothing: " << result.Message;

        // A set with no value clears the reference, and an expect with no value matches the
        // cleared state.
        result = Run(set + "\n" + expect + "\n");
        EXPECT_TRUE(result.Ok) << result.Message;
    }
}

TEST_F(ComponentPropertiesTest, AComponentOfAnotherFormIsNamedWithItAndForgottenWhenItGoes) {
    auto other = MakeForm({400, 0, 100, 100}, clWhite, "Other");
    auto& shared = MakeComponent<TNuvBitmapList>(*other);
    shared.SetName("Shared");
    // "Form.Name" reaches across forms; a component of the control's own form reads back
    // unqualified, so "Form1.Images1" is expected as "Images1".
    TScriptResult result = Run("set Button1 ImageList Other.Shared\n"
                               "expect Button1 ImageList Other.Shared\n"
                               "set Button1 ImageList Form1.Images1\n"
                               "expect Button1 ImageList Images1\n"
                               "set Button1 ImageList Other.Shared\n");
    EXPECT_TRUE(result.Ok) << result.Message;
    EXPECT_EQ(Button->ImageList(), &shared);
    // A qualified name is looked up only in the named form, and Images1 belongs to Form1, not
    // Other.
    EXPECT_EQ(Run("set Button1 ImageList Other.Images1\n").Message,
              "line 1: no image list named 'Other.Images1'");
    // Destroying the other form destroys Shared, which must clear the button's reference.
    other.reset();
    EXPECT_EQ(Button->ImageList(), nullptr);
    EXPECT_TRUE(Run("expect Button1 ImageList \n").Ok);
}

// The button shows the list's first item, red, where it places its glyph; once the list is gone
// the button drops the picture at once.
TEST_F(ComponentPropertiesTest, AButtonStopsShowingTheImagesOfAListThatGoes) {
    ASSERT_TRUE(Run("set Button1 ImageList Images1\nset Button1 ImageIndex 0\n").Ok);
    Headless.Pump();
    // This is the centre of the 16 x 16 glyph rectangle, clear of the black key corner.
    const TPoint middle = TPoint{Button->GlyphRect().Left + 8, Button->GlyphRect().Top + 8};
    EXPECT_EQ(PixelAt(*Button, middle), clRed);
    delete List;
    Headless.Pump();
    EXPECT_EQ(Button->ImageList(), nullptr);
    // The pump after the deletion must no longer paint the red item.
    EXPECT_NE(PixelAt(*Button, middle), clRed);
}

TEST_F(ComponentPropertiesTest, APictureIsReadFromAFileAndComparedWithOne) {
    const std::string green = SavePicture("green.png", clLime);
    const std::string navy = SavePicture("navy.png", clNavy);
    struct TCase {
        std::string Control, Property;
    };
    for (const TCase& c :
         {TCase{"Button1", "Glyph"}, TCase{"Button1", "PngGlyph"}, TCase{"Track1", "Thumb"}}) {
        SCOPED_TRACE(c.Control + " " + c.Property);
        const std::string set = "set " + c.Control + " " + c.Property + " ";
        const std::string expect = "expect " + c.Control + " " + c.Property + " ";
        EXPECT_EQ(PropKindName(GetPropInfo(*Form->FindComponent(c.Control), c.Property)->Kind), "Picture");

        // Expect accepts either a file, compared with the picture, or the "(picture WxH)" summary.
        TScriptResult result = Run(set + green + "\n" + expect + green + "\n" + expect + "(picture 16x16)\n");
        EXPECT_TRUE(result.Ok) << result.Message;
        // A navy picture of the same 16 x 16 size fails, so the comparison goes beyond the size.
        EXPECT_FALSE(Run(expect + navy + "\n").Ok) << "another picture of the same size";

        result = Run(set + (Dir / "missing.png").string() + "\n");
        EXPECT_FALSE(result.Ok);
        // rfind(prefix, 0) == 0 checks that the message starts with this prefix; the reason after
        // the colon is left unchecked.
        EXPECT_EQ(result.Message.rfind(
                      "line 1: cannot read the picture '" + (Dir / "missing.png").string() + "': ", 0),
                  0u)
            << result.Message;
        EXPECT_TRUE(Run(expect + green + "\n").Ok) << "an unreadable file changes nothing";

        // An empty value clears the picture, and an empty expect matches that.
        result = Run(set + "\n" + expect + "\n");
        EXPECT_TRUE(result.Ok) << result.Message;
    }
}

// A glyph set from a file is what the button paints where it places its glyph, keyed on its
// corner.
TEST_F(ComponentPropertiesTest, AGlyphFromAFileIsPainted) {
    const std::string green = SavePicture("green.png", clLime);
    ASSERT_TRUE(Run("set Button1 Glyph " + green + "\n").Ok);
    Headless.Pump();
    const TRect glyph = Button->GlyphRect();
    ASSERT_EQ(glyph.Width(), 16);
    // The black top-left pixel is the key colour, so the button's face, converted to RGB, shows
    // through it.
    EXPECT_EQ(PixelAt(*Button, glyph.TopLeft()), ColorToRGB(Button->Color()));
    // The white pixel beside the corner is not the key colour, so it is painted as it is.
    EXPECT_EQ(PixelAt(*Button, {glyph.Left + 1, glyph.Top}), clWhite);
    EXPECT_EQ(PixelAt(*Button, {glyph.Left + 2, glyph.Top}), clLime);
    EXPECT_EQ(PixelAt(*Button, TPoint{glyph.Left + 8, glyph.Top + 8}), clLime);
}

} // namespace
