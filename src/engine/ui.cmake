# SPDX-License-Identifier: GPL-3.0-or-later
# The play-now prompt and the suit dialog.
zz_library(zz_engine_ui
  SOURCES TDlgSofortWindow.cpp TDlgFarbeWindow.cpp
  LINK zz_pictures zz_platform_ui Qt6::Widgets)
