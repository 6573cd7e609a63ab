# What a user gets: the programs, the xscreensaver hack where xscreensaver
# looks for its hacks, the hack's settings file where xscreensaver's settings
# program looks for them, the manual pages, the README and the licence.
#
#   cmake --install build/release --prefix /usr/local
#
# The hack's folders follow Debian's xscreensaver: $libexecdir/xscreensaver
# for the program and $datadir/xscreensaver/config for its settings file;
# both can be set (LUM_XSCREENSAVER_HACK_DIR, LUM_XSCREENSAVER_CONFIG_DIR),
# for an xscreensaver built with other folders.
include(GNUInstallDirs)

set(LUM_XSCREENSAVER_HACK_DIR "${CMAKE_INSTALL_LIBEXECDIR}/xscreensaver" CACHE STRING
    "Where the xscreensaver hack is installed, relative to the prefix")
set(LUM_XSCREENSAVER_CONFIG_DIR "${CMAKE_INSTALL_DATADIR}/xscreensaver/config" CACHE STRING
    "Where the hack's settings file is installed, relative to the prefix")
option(LUM_INSTALL_LICENSE "Install LICENSE beside the README (a Debian package has its copyright file instead)" ON)

install(TARGETS lumsave lumsnap RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS lumaterra RUNTIME DESTINATION ${LUM_XSCREENSAVER_HACK_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/platform/main/lumaterra.xml DESTINATION ${LUM_XSCREENSAVER_CONFIG_DIR})

# The entry that other screen-saver front ends find the hack by, as the
# hacks of xscreensaver's own packages have. It names the hack by its full
# path, so it is written when the prefix is known, at installation, in a
# folder of that destination's own (installations into other places may run
# at the same time, as the tests' do).
install(CODE "
  if(IS_ABSOLUTE \"${LUM_XSCREENSAVER_HACK_DIR}\")
    set(LUM_HACK_DIR \"${LUM_XSCREENSAVER_HACK_DIR}\")
  else()
    set(LUM_HACK_DIR \"\${CMAKE_INSTALL_PREFIX}/${LUM_XSCREENSAVER_HACK_DIR}\")
  endif()
  string(MD5 destination \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  set(entry \"${PROJECT_BINARY_DIR}/generated/desktop-entry-\${destination}/lumaterra.desktop\")
  configure_file(\"${PROJECT_SOURCE_DIR}/platform/main/lumaterra.desktop.in\" \"\${entry}\" @ONLY)
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications/screensavers\"
       TYPE FILE FILES \"\${entry}\")")

# lumsave --idle as a user's session starts it, neither switched on for
# anyone by the installation: the systemd user unit lumaterra-idle.service
# in lib/systemd/user under the prefix (a folder systemd's user managers
# look in for /usr and /usr/local; LUM_SYSTEMD_USER_UNIT_DIR sets another),
# which a user enables with systemctl --user; and an XDG autostart entry in
# share/lumaterra/autostart, outside the folders autostart reads, which a
# user copies into ~/.config/autostart where the session has no systemd.
# Both name lumsave by its full path, so they too are written at
# installation.
set(LUM_SYSTEMD_USER_UNIT_DIR "lib/systemd/user" CACHE STRING
    "Where the systemd user unit is installed, relative to the prefix")
install(CODE "
  string(MD5 destination \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  set(LUM_LUMSAVE \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/lumsave\")
  set(folder \"${PROJECT_BINARY_DIR}/generated/idle-\${destination}\")
  configure_file(\"${PROJECT_SOURCE_DIR}/platform/main/lumaterra-idle.service.in\" \"\${folder}/lumaterra-idle.service\" @ONLY)
  configure_file(\"${PROJECT_SOURCE_DIR}/platform/main/lumaterra-idle.desktop.in\" \"\${folder}/lumaterra-idle.desktop\" @ONLY)
  if(IS_ABSOLUTE \"${LUM_SYSTEMD_USER_UNIT_DIR}\")
    set(unit_dir \"${LUM_SYSTEMD_USER_UNIT_DIR}\")
  else()
    set(unit_dir \"\${CMAKE_INSTALL_PREFIX}/${LUM_SYSTEMD_USER_UNIT_DIR}\")
  endif()
  file(INSTALL DESTINATION \"\${unit_dir}\" TYPE FILE FILES \"\${folder}/lumaterra-idle.service\")
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/lumaterra/autostart\"
       TYPE FILE FILES \"\${folder}/lumaterra-idle.desktop\")")
# The applications menu's entry: the screen-saver panel (lumsave --panel),
# by the full path of the installed lumsave, written at installation too.
install(CODE "
  set(LUM_BIN_DIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  string(MD5 destination \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  set(entry \"${PROJECT_BINARY_DIR}/generated/desktop-entry-\${destination}/lumsave.desktop\")
  configure_file(\"${PROJECT_SOURCE_DIR}/platform/main/lumsave.desktop.in\" \"\${entry}\" @ONLY)
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\"
       TYPE FILE FILES \"\${entry}\")")

# The manual pages, with the project's version in their titles.
foreach(page lumsave.1 lumsnap.1 lumaterra.6)
  configure_file(${PROJECT_SOURCE_DIR}/docs/man/${page}.in ${PROJECT_BINARY_DIR}/generated/man/${page} @ONLY)
  string(REGEX REPLACE ".*\\.([0-9])$" "\\1" section ${page})
  install(FILES ${PROJECT_BINARY_DIR}/generated/man/${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()

install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/lumaterra)
if(LUM_INSTALL_LICENSE)
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/lumaterra)
endif()
