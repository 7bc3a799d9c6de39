// globturn-table --format svg: a document that a real renderer (librsvg) draws, with the cuts'
// bands, the leftover and the ball where the picture's description puts them.
#include "picture_style.h"
#include "picture_view.h"
#include "table_options.h"
#include "table_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace globturn {
namespace {

// Empty when CMake found no such program.
const std::string RsvgConvert = GLOBTURN_RSVG_CONVERT;
const std::string ImageMagickConvert = GLOBTURN_CONVERT;

bool Installed(const std::string& program) {
    return !program.empty() && std::filesystem::exists(program);
}

// Pixels row by row from the top, three bytes each, no padding. Width 0 marks an image that could
// not be read.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    // No bounds check: x and y must lie inside the image. With width 720, pixel (2, 1) starts at 3
    // * (1 * 720 + 2) = 2166.
    Rgb At(int x, int y) const {
        const auto at = 3 * (static_cast<std::size_t>(y) * width + x);
        return {rgb[at], rgb[at + 1], rgb[at + 2]};
    }
};

// A binary PPM (P6) of 8-bit samples, as ImageMagick writes it.
Image ReadPpm(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maximum = 0;
    Image image;
    in >> magic >> image.width >> image.height >> maximum;
    // Exactly one whitespace byte parts the header from the samples. Skipping more would swallow
    // samples that happen to equal 10 or 32.
    in.get();
    if (magic != "P6" || maximum != 255 || image.width <= 0 || image.height <= 0) {
        return {};
    }
    image.rgb.resize(3 * static_cast<std::size_t>(image.width) * image.height);
    in.read(reinterpret_cast<char*>(image.rgb.data()),
            static_cast<std::streamsize>(image.rgb.size()));
    // A short file sets the fail bit and so gives the empty image, not one padded with black.
    return in ? image : Image{};
}

int Distance(Rgb a, Rgb b) {
    return std::abs(a.R - b.R) + std::abs(a.G - b.G) + std::abs(a.B - b.B);
}

Rgb FillOf(PictureRole role) {
    return *StyleOf(role, ShapeKind::Area).Fill;
}

// A test calls Render first: it fills schedule, picture and view, and ExpectColour maps its points
// through view.
class RenderedSvg : public testing::Test {
protected:
    void SetUp() override {
        if (!Installed(RsvgConvert)) {
            GTEST_SKIP() << "rsvg-convert (Debian package librsvg2-bin) is not installed";
        }
        if (!Installed(ImageMagickConvert)) {
            GTEST_SKIP() << "convert (Debian package imagemagick) is not installed";
        }
        folder = std::filesystem::temp_directory_path() /
                 ("globturn-svg-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        // TearDown runs even when SetUp skipped; folder is then still empty and nothing was
        // created.
        if (!folder.empty()) {
            std::filesystem::remove_all(folder);
        }
    }

    // globturn-table's SVG for `arguments`, drawn by librsvg; and the picture it was made from.
    Image Render(const std::vector<std::string>& arguments) {
        std::vector<std::string> all{"--format", "svg"};
        all.insert(all.end(), arguments.begin(), arguments.end());
        const TableRun run = RunTable(all);
        EXPECT_EQ(run.status, 0) << run.err;
        // The temporary stream closes at the end of this statement, so the file is complete before
        // librsvg opens it.
        std::ofstream(folder / "picture.svg", std::ios::binary) << run.out;
        EXPECT_EQ(RunProgram(RsvgConvert,
                             {"--background-color=white", "-o", (folder / "picture.png").string(),
                              (folder / "picture.svg").string()}),
                  0)
            << "librsvg cannot draw it";
        EXPECT_EQ(RunProgram(ImageMagickConvert, {(folder / "picture.png").string(), "-depth", "8",
                                                  (folder / "picture.ppm").string()}),
                  0);
        // The same job is computed again in this process, which tells the tests where each shape
        // should lie in model units. The size checks below tie this view to the drawn document.
        const TableOptions options = ParseTableOptions(arguments);
        schedule = ComputeSchedule(ReadCutJob(options.Inputs('.'), '.'));
        picture = DescribeProfile(schedule, '.');
        const double height = std::ceil(FittedHeight(picture, 720));
        view = FitPicture(picture, {0, 0, 720, height});
        Image image = ReadPpm(folder / "picture.ppm");
        EXPECT_EQ(image.width, 720);
        EXPECT_EQ(image.height, static_cast<int>(height));
        return image;
    }

    // Reads the pixel that contains the point: (100.7, 50.2) falls in pixel (100, 50). The
    // tolerance of 12 is the sum over the three channels, so a colour off by 4 in each still
    // passes. Choose points well inside a shape, as edges are blended.
    void ExpectColour(const Image& image, PicturePoint model, Rgb expected, const char* what) {
        const PicturePoint at = view.ToDevice(model);
        const Rgb found =
            image.At(static_cast<int>(std::floor(at.X)), static_cast<int>(std::floor(at.Y)));
        EXPECT_LE(Distance(found, expected), 12)
            << what << ": found " << int(found.R) << ", " << int(found.G) << ", " << int(found.B);
    }

    std::filesystem::path folder;
    CutSchedule schedule;
    ProfilePicture picture;
    PictureView view;
};

TEST_F(RenderedSvg, showsTheBandsTheLeftoverAndTheBall) {
    const Image image = Render({"--bar", "25", "--ball", "20", "--increment", "1"});
    // Failed EXPECTs in Render do not end the test; this stops it before At indexes an empty
    // image.
    ASSERT_GT(image.width, 0);
    ASSERT_EQ(schedule.Rows.size(), 11u);
    const auto& rows = schedule.Rows;
    for (const std::size_t k : {2u, 6u, 9u}) {
        // Midway in X between two successive touch points, and midway in radius between the later
        // one and the bar's surface at 25 / 2 = 12.5.
        ExpectColour(
            image,
            {0.5 * (rows[k - 1].Touches.X + rows[k].Touches.X), 0.5 * (rows[k].Touches.R + 12.5)},
            FillOf(PictureRole::Removed), "removed band");
    }
    // Halfway from the first step's outer corner to the ball.
    const double corner = std::hypot(10.0, rows[1].Touches.R);
    // The ball's centre is (10, 0) and its radius 10; the corner lies at X = 0. The sample sits on
    // the line from centre to corner, at the mean of both distances. Were R 7.5, corner would be
    // 12.5, middle 11.25 and the point (1, 6.75).
    const double middle = 0.5 * (corner + 10);
    ExpectColour(image, {10 - 10 / corner * middle, rows[1].Touches.R / corner * middle},
                 FillOf(PictureRole::Leftover), "leftover");
    ExpectColour(image, {15, 3}, FillOf(PictureRole::BallOutline), "inside the ball");
    ExpectColour(image, {22, 6}, FillOf(PictureRole::Stock), "the bar beyond the cuts");
}

TEST_F(RenderedSvg, noTableDrawsTheBarAndTheBall) {
    const Image image = Render({"--bar", "25", "--ball", "20", "--increment", "0"});
    ASSERT_GT(image.width, 0);
    // About 15.3 from the ball's centre at (10, 0), so outside its radius of 10, yet still under
    // the bar's 12.5.
    ExpectColour(image, {0.5, 12}, FillOf(PictureRole::Stock), "the bar's corner");
    ExpectColour(image, {5, 3}, FillOf(PictureRole::BallOutline), "inside the ball");
}

TEST_F(RenderedSvg, theCapacityIsDrawnToo) {
    const Image image = Render({"--bar", "99998", "--ball", "99998", "--increment", "1"});
    ASSERT_EQ(schedule.Rows.size(), static_cast<std::size_t>(MaxCuts));
    ASSERT_GT(image.width, 0);
    // Ball and bar share the radius 49999. This point is about 56568 from the ball's centre, so
    // outside it but within the bar; the next is about 22361 away, so inside the ball.
    ExpectColour(image, {10000, 40000}, FillOf(PictureRole::Removed), "the removed material");
    ExpectColour(image, {60000, 20000}, FillOf(PictureRole::BallOutline), "inside the ball");
}

TEST(TableSvg, anErrorGivesTheWholeDocumentAndTheMessage) {
    // The failure must still leave a well-ended document on standard output, with the message on
    // standard error alone.
    const TableRun run = RunTable({"--format", "svg", "--long-dist-per-div", "0"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Invalid floating point operation.\n");
    EXPECT_EQ(run.out.rfind("<?xml", 0), 0u);
    EXPECT_TRUE(run.out.ends_with("</svg>\n"));
    EXPECT_NE(run.out.find("0 cuts up to the error"), std::string::npos);
}

TEST(TableSvg, textIsTheDefaultFormat) {
    const TableRun text = RunTable({"--format", "text", "--increment", "0.5"});
    const TableRun plain = RunTable({"--increment", "0.5"});
    EXPECT_EQ(text.status, 0);
    EXPECT_EQ(text.out, plain.out);
    EXPECT_EQ(RunTable({"--help"}).out.find("--format FORMAT") != std::string::npos, true);
}

TEST(TableSvg, numbersInTheUsersSeparatorCoordinatesInTheDocuments) {
    // The chosen separator applies to the numbers read and to the labels; the document's own
    // lengths keep the point, as SVG syntax demands.
    const TableRun run = RunTable(
        {"--format", "svg", "--decimal-separator", ",", "--bar", "25,5", "--increment", "1"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find(">bar \xC3\x98 25,5</text>"), std::string::npos);
    EXPECT_NE(run.out.find("width=\"720.00\""), std::string::npos);
}

} // namespace
} // namespace globturn
