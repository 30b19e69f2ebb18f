/*
 * Dumps a small tree to JSON and compares the whole text, so the order of the fields and the form
 * of the numbers count as well as the values.
 */
#include <gtest/gtest.h>
#include <jansson.h>

#include "engine/layout/layout.h"
#include "engine/layout/tree_dump.h"
#include "unit/layout/layout_fixture.h"

namespace tulip {
namespace {

using TreeDumpTest = testing::LayoutFixture;

TEST_F(TreeDumpTest, ADumpHoldsEachNodesStateWithItsWorldBoxAndChildrenInDrawingOrder) {
    writePicture("egg.png", 20, 10);
    writeFile("dump.csb", R"({"root": {"name": "root", "position": [100, 50], "children": [
      {"type": "Sprite", "name": "egg", "picture": "egg.png", "position": [10, 10], "scale": 2, "z": 5},
      {"name": "hidden", "visible": false, "opacity": 100}]}})");
    auto root = Layout::createNode("dump.csb");
    json_t* tree = dumpTree(*root);
    char* dumped = json_dumps(tree, JSON_COMPACT | JSON_PRESERVE_ORDER);
    // The hidden node comes first because the egg has z 5. The egg's centre lies at 100+10, 50+10,
    // and its 20 x 10 picture at scale 2 covers 40 x 20, so its box starts at 110-20, 60-10, which
    // is 90, 50.
    EXPECT_STREQ(dumped,
                 R"({"name":"root","type":"Node","visible":true,"opacity":255,"pos":[100.0,50.0],"box":[100.0,50.0,0.0,0.0],)"
                 R"("picture":"","children":[)"
                 R"({"name":"hidden","type":"Node","visible":false,"opacity":100,"pos":[0.0,0.0],"box":[100.0,50.0,0.0,0.0],)"
                 R"("picture":"","children":[]},)"
                 R"({"name":"egg","type":"Sprite","visible":true,"opacity":255,"pos":[10.0,10.0],"box":[90.0,50.0,40.0,20.0],)"
                 R"("picture":"egg.png","children":[]}]})");
    // The text from json_dumps is the caller's to free, apart from the tree, whose reference is
    // given back on its own.
    std::free(dumped);
    json_decref(tree);
}

}  // namespace
}  // namespace tulip
