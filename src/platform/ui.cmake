# SPDX-License-Identifier: GPL-3.0-or-later
# Help requests by context number, shared by the windows of every folder.
zz_library(zz_platform_ui
  SOURCES HelpRequest.cpp
  LINK Qt6::Widgets)
