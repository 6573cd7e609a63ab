/* Numbers that the program's code and its resource script share: strings,
 * dialogs and their controls, the icon. Included by lumsave.rc and by the
 * code in host/ and display/.
 *
 * The resource script needs the window and control style values too. They
 * are defined here, for the resource compiler only (RC_INVOKED), with their
 * documented values, so that the script depends on no SDK header; code gets
 * the same names from the platform header. */
#ifndef LUMATERRA_RESOURCE_H
#define LUMATERRA_RESOURCE_H

/* ---- The icon --------------------------------------------------------- */

#define IDI_LUMSAVE 100

/* ---- String table ----------------------------------------------------- */

/* Day names, 16 + weekday (0 = Sunday). */
#define IDS_SUNDAY 16
#define IDS_MONDAY 17
#define IDS_TUESDAY 18
#define IDS_WEDNESDAY 19
#define IDS_THURSDAY 20
#define IDS_FRIDAY 21
#define IDS_SATURDAY 22

/* Formats of the date and time line. */
#define IDS_TIME_24_HOUR 200
#define IDS_TIME_12_HOUR 201
#define IDS_DATE 203

/* Formats of the day line at the user's place (under the map): a time of
 * day to the minute, its pieces, and the day's length. */
#define IDS_PLACE_TIME_24_HOUR 210
#define IDS_PLACE_TIME_12_HOUR 211
#define IDS_SUNRISE_AT 212
#define IDS_SUNSET_AT 213
#define IDS_NO_SUNRISE 214
#define IDS_NO_SUNSET 215
#define IDS_DAY_LENGTH 216

/* Shared texts: profile names and the change-password messages. */
#define IDS_PWPROTECTED_KEY 1000
#define IDS_CONTROL_INI 1001
#define IDS_SCREENSAVER_SECTION 1002
#define IDS_PASSWORD_KEY 1003
#define IDS_PASSWORDS_DIFFER 1004
#define IDS_CHANGE_PASSWORD 1005
#define IDS_OLD_PASSWORD_WRONG 1006
#define IDS_SAVER_SECTION 1007
#define IDS_NO_MEMORY_FOR_HELP 1008
#define IDS_HELP_FILE 1009
#define IDS_SAVE_FAILED 1010

/* The screen-saver panel's texts. */
#define IDS_PANEL_NONE 1100
#define IDS_PANEL_SAVER_NAME 1101
#define IDS_PANEL_DELAY_RANGE 1102
#define IDS_PANEL_TEST_FAILED 1103

/* Context of the change-password topic in the help file. */
#define IDH_CHANGE_PASSWORD 9000

/* ---- Dialogs ---------------------------------------------------------- */

#define DLG_CHANGEPASSWORD 2000
#define DLG_GETPASSWORD 2001
#define DLG_INVALIDPASSWORD 2002
#define DLG_SCRNSAVECONFIGURE 2003
#define DLG_SKYOPTIONS 2004
#define DLG_NOTZ 7200
#define DLG_SAVERPANEL 2010

/* Change-password dialog (2000). */
#define IDC_OLD_PASSWORD_LABEL 100
#define IDC_NEW_PASSWORD_LABEL 101
#define IDC_RETYPE_PASSWORD_LABEL 102
#define IDC_OLD_PASSWORD 104
#define IDC_NEW_PASSWORD 105
#define IDC_RETYPE_PASSWORD 106
#define IDC_PASSWORD_HELP 109

/* Password prompt (2001) and incorrect-password notice (2002). */
#define IDC_PASSWORD_LABEL 103
#define IDC_PASSWORD 107
#define IDC_NOTICE_ICON 108

/* Settings dialog (2003). */
#define IDC_SHOW_MOON 101
#define IDC_STARTUP_SCREEN 102
#define IDC_PW_PROTECTED 108
#define IDC_SET_PASSWORD 109
#define IDC_SKY_OPTIONS 110

/* Sky options dialog (2004). */
#define IDC_TWILIGHT 120
#define IDC_SUN_MARK 121
#define IDC_MOON_NORTH 122
#define IDC_MOON_SOUTH 123
#define IDC_MOON_ZONE 124
#define IDC_MY_PLACE 125
#define IDC_LATITUDE 126
#define IDC_LONGITUDE 127
#define IDC_LATITUDE_LABEL 128
#define IDC_LONGITUDE_LABEL 129

/* The Linux desktop's screen-saver panel (2010), the control panel's
 * Screen Saver group around the saver. */
#define IDC_SAVER_NAME 120
#define IDC_SAVER_TEST 121
#define IDC_SAVER_DELAY 122
#define IDC_SAVER_SETUP 123

/* A control that code never addresses. */
#define IDC_STATIC (-1)

/* ---- Styles, for the resource compiler -------------------------------- */

#ifdef RC_INVOKED

#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_SYSMENU 0x00080000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L

#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L

#define ES_LEFT 0x0000L
#define ES_PASSWORD 0x0020L
#define ES_AUTOHSCROLL 0x0080L

#define SS_LEFT 0x0000L
#define SS_ICON 0x0003L

#define BS_PUSHBUTTON 0x0000L
#define BS_DEFPUSHBUTTON 0x0001L
#define BS_AUTOCHECKBOX 0x0003L
#define BS_AUTORADIOBUTTON 0x0009L
#define BS_GROUPBOX 0x0007L

#define CBS_DROPDOWNLIST 0x0003L

#define IDOK 1
#define IDCANCEL 2

#define VS_VERSION_INFO 1
#define VS_FFI_FILEFLAGSMASK 0x0000003FL
#define VOS_DOS_WINDOWS16 0x00010001L
#define VFT_APP 0x00000001L
#define VFT2_UNKNOWN 0x00000000L

#endif /* RC_INVOKED */

#endif /* LUMATERRA_RESOURCE_H */
