#include "scenes/ClassicWidgets.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"

namespace classicui {

engine::Image* Board(engine::Scene& s, engine::Transform* parent, const Theme& theme, const char* name,
                     const char* title, glm::vec2 size, glm::vec2 at) {
    engine::Image* board = Plate(s, parent,
                                 {.name = name,
                                  .size = size,
                                  .pos = at,
                                  .color = theme.panel,
                                  .radius = 26,
                                  .outline = theme.panelEdge,
                                  .outlineWidth = 4});
    engine::Image* header = Plate(s, board->transform(),
                                  {.name = "Header",
                                   .size = {size.x * 0.72f, 60},
                                   .pos = {0, size.y / 2},
                                   .color = theme.panelHeader,
                                   .radius = 22,
                                   .outline = theme.headerEdge,
                                   .outlineWidth = 3});
    Text(s, header->transform(),
         {.name = "Title",
          .text = title,
          .size = {size.x * 0.7f, 56},
          .font = theme.bold,
          .fontSize = 32,
          .color = theme.ink});
    return board;
}

}  // namespace classicui
