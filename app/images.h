// The window icons and the images of the top panel's buttons.
#pragma once

namespace quorvan {

// Registers "bitmap_outline", "bitmap_folder", "bitmap_cmdwindow11", "bitmap_cmdwindow3", "bitmap_radiogrp",
// "bitmap_delete" and "icon_quorvan_0g" to "icon_quorvan_3r", and sets the program's own icon. It needs the
// application object.
void RegisterImages();

} // namespace quorvan
