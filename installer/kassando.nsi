; The Windows installer of Kassando, made by Debian's makensis (scripts/windows.sh):
;   makensis -DVERSION=<version> -DSIZE_KB_FILE=<file> -DBUILD=<build-windows> -DSOURCE=<source>
;            -DOUTFILE=<file> kassando.nsi
; (the build's kassando_setup target runs it; SIZE_KB_FILE defines SIZE_KB,
; what the installed program takes)
; A 64-bit installer, in French, for the current user (no administrator
; needed) or for all users; /S installs silently, with /CurrentUser or
; /AllUsers. It installs the program, its guide, its font and Qt's French
; texts, adds the Start-menu entry, registers the uninstaller in
; "Programmes et fonctionnalités", and the uninstaller removes all of it.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true

!include "${SIZE_KB_FILE}"
!define NAME "Kassando"
!define MAKER "Les auteurs de Kassando"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kassando"
!define SETTINGS_KEY "Software\Kassando"
!define MENU_ENTRY "Kassando, comptage de caisse"

Name "${NAME} ${VERSION}"
OutFile "${OUTFILE}"
BrandingText "${NAME} ${VERSION}"
RequestExecutionLevel user

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "Kassando"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${SETTINGS_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallMode"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${SETTINGS_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!include MultiUser.nsh
!include MUI2.nsh
!include x64.nsh

!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\kassando.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Lancer Kassando"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${SOURCE}\installer\licence.txt"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "French"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=${LANG_FRENCH} "ProductName" "${NAME}"
VIAddVersionKey /LANG=${LANG_FRENCH} "FileDescription" "Installation de Kassando"
VIAddVersionKey /LANG=${LANG_FRENCH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_FRENCH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_FRENCH} "CompanyName" "${MAKER}"
VIAddVersionKey /LANG=${LANG_FRENCH} "LegalCopyright" "GPL-3.0-or-later"

Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_ICONSTOP "Kassando demande une version 64 bits de Windows."
    Abort
  ${EndIf}
  SetRegView 64
  !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
  SetRegView 64
  !insertmacro MULTIUSER_UNINIT
FunctionEnd

Section "Kassando"
  SetOutPath "$INSTDIR"
  File "${BUILD}\kassando.exe"
  File "/oname=LICENCE.txt" "${SOURCE}\LICENSE"
  File "/oname=LISEZMOI.txt" "${SOURCE}\installer\licence.txt"
  SetOutPath "$INSTDIR\help"
  File "${BUILD}\help\*.*"
  SetOutPath "$INSTDIR\fonts"
  File "${BUILD}\fonts\*.*"
  SetOutPath "$INSTDIR\translations"
  File "${BUILD}\translations\*.qm"
  SetOutPath "$INSTDIR"

  WriteUninstaller "$INSTDIR\desinstaller.exe"
  CreateShortCut "$SMPROGRAMS\${MENU_ENTRY}.lnk" "$INSTDIR\kassando.exe" "" "$INSTDIR\kassando.exe" 0 \
    SW_SHOWNORMAL "" "Compter une caisse en euros"

  WriteRegStr SHCTX "${SETTINGS_KEY}" "InstallMode" "$MultiUser.InstallMode"
  WriteRegStr SHCTX "${SETTINGS_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${MAKER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\kassando.exe"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\desinstaller.exe" /$MultiUser.InstallMode'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\desinstaller.exe" /$MultiUser.InstallMode /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\${MENU_ENTRY}.lnk"
  Delete "$INSTDIR\kassando.exe"
  Delete "$INSTDIR\LICENCE.txt"
  Delete "$INSTDIR\LISEZMOI.txt"
  RMDir /r "$INSTDIR\help"
  RMDir /r "$INSTDIR\fonts"
  RMDir /r "$INSTDIR\translations"
  Delete "$INSTDIR\desinstaller.exe"
  RMDir "$INSTDIR"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  DeleteRegKey SHCTX "${SETTINGS_KEY}"
SectionEnd
