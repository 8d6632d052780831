"""The menus' layouts by area, for tools/gen_screen_layouts.py: the shared widgets in kit.py, one module
per area of the menus beside it."""
