; SPDX-License-Identifier: GPL-3.0-or-later
; The Windows installer, for every user of a computer: the program and its
; files into Program Files, the Start menu's entries, the commands' folder
; on PATH, the lab's configuration in %ProgramData% (made once, commented
; out). "setup.exe /S" installs without a question, for a lab's machines;
; "/D=folder", last, names another folder. An earlier version is
; uninstalled first, by its own uninstaller, so nothing of it is left. No
; user's working folder (Documents\trigger-trainer) and no results folder
; is ever touched; a configuration the administrator changed is kept.
;
; Made by scripts/windows-package:
;   makensis -INPUTCHARSET UTF8 -DVERSION=x.y.z -DIMAGE=<the package's folder>
;            -DGENERATED=<folder of files.nsh, unfiles.nsh> -DICON=<.ico>
;            -DOUTFILE=<setup.exe> installer.nsi
Unicode true
; 64-bit, the one kind a 64-bit-only Windows (or Wine) runs.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

; $APPDATA is %ProgramData% in the context of all users, which both
; .onInit functions set.
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\trigger-trainer"
!define CONFIG_FOLDER "$APPDATA\trigger-trainer"
!define CONFIG_FILE "${CONFIG_FOLDER}\trigger-trainer.conf"

Name "$(ProductName)"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\trigger-trainer"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "trigger-trainer ${VERSION}"
ShowInstDetails show
ShowUninstDetails show

!include MUI2.nsh
!include LogicLib.nsh
!include x64.nsh
!include FileFunc.nsh

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
; The GPL asks for no consent: the page shows it, Next goes on.
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!define MUI_LICENSEPAGE_TEXT_BOTTOM "$(LicenceNote)"
!insertmacro MUI_PAGE_LICENSE "${IMAGE}\licenses\GPL-3.0.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; The first is the one for a system in neither language.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Russian"

LangString ProductName ${LANG_ENGLISH} "Flip-flop synthesis"
LangString ProductName ${LANG_RUSSIAN} "Синтез триггеров"
LangString ProductComment ${LANG_ENGLISH} "Build a flip-flop of one type from another, stage by stage"
LangString ProductComment ${LANG_RUSSIAN} "Синтез триггера одного типа на базе другого, шаг за шагом"
LangString ConsoleName ${LANG_ENGLISH} "Answer key and class register (command prompt)"
LangString ConsoleName ${LANG_RUSSIAN} "Ключ и журнал класса (командная строка)"
LangString ConsoleComment ${LANG_ENGLISH} "A command prompt for trigger-trainer-key and trigger-trainer-class"
LangString ConsoleComment ${LANG_RUSSIAN} "Командная строка для trigger-trainer-key и trigger-trainer-class"
LangString ConfigName ${LANG_ENGLISH} "Configuration (administrator)"
LangString ConfigName ${LANG_RUSSIAN} "Настройки (для администратора)"
LangString LicenceNote ${LANG_ENGLISH} "This is free software under the GNU GPL, version 3 or later; the licences of the parts it ships are in the folder licenses."
LangString LicenceNote ${LANG_RUSSIAN} "Это свободная программа, лицензия GNU GPL версии 3 или более поздней; лицензии поставляемых с ней частей — в папке licenses."
LangString Only64 ${LANG_ENGLISH} "This program needs 64-bit Windows."
LangString Only64 ${LANG_RUSSIAN} "Программе нужна 64-разрядная Windows."
LangString PathFailed ${LANG_ENGLISH} "The folder of the commands could not be put on PATH; they are in"
LangString PathFailed ${LANG_RUSSIAN} "Папку команд не удалось добавить в PATH; они в папке"

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "Flip-flop synthesis"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "Flip-flop synthesis: installer"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "© 2026 The trigger-trainer authors. Licence: GPL-3.0-or-later"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "ProductName" "Синтез триггеров"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "FileDescription" "Синтез триггеров: установка"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "LegalCopyright" "© 2026 Авторы trigger-trainer. Лицензия GPL-3.0-or-later"

Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_ICONSTOP "$(Only64)" /SD IDOK
    Abort
  ${EndIf}
  SetShellVarContext all
  SetRegView 64
FunctionEnd

Function un.onInit
  SetShellVarContext all
  SetRegView 64
FunctionEnd

; Whether the files named on the stack (two paths) hold the same bytes:
; pushes 1 or 0.
!macro SAME_FILES prefix
Function ${prefix}SameFiles
  Exch $0
  Exch
  Exch $1
  Push $2
  Push $3
  Push $4
  Push $5
  StrCpy $5 0
  ClearErrors
  FileOpen $2 $0 r
  ${IfNot} ${Errors}
    FileOpen $3 $1 r
    ${IfNot} ${Errors}
      StrCpy $5 1
      ${Do}
        ClearErrors
        FileReadByte $2 $0
        ${If} ${Errors}
          ; The first is at its end: the same if the second is too.
          ClearErrors
          FileReadByte $3 $1
          ${IfNot} ${Errors}
            StrCpy $5 0
          ${EndIf}
          ${Break}
        ${EndIf}
        FileReadByte $3 $1
        ${If} ${Errors}
        ${OrIf} $0 != $1
          StrCpy $5 0
          ${Break}
        ${EndIf}
      ${Loop}
      FileClose $3
    ${EndIf}
    FileClose $2
  ${EndIf}
  StrCpy $0 $5
  Pop $5
  Pop $4
  Pop $3
  Pop $2
  Pop $1
  Exch $0
FunctionEnd
!macroend
!insertmacro SAME_FILES "un."

Section "-Install"
  ; An earlier installation goes first, by its own uninstaller run in its
  ; folder (_?=) and waited for.
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
  ${AndIf} ${FileExists} "$0\uninstall.exe"
    DetailPrint "$0\uninstall.exe /S"
    ExecWait '"$0\uninstall.exe" /S _?=$0'
    Delete "$0\uninstall.exe"
    RMDir "$0"
  ${EndIf}

  !include "${GENERATED}\files.nsh"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The lab's configuration, every key commented out, unless there is one.
  ; Its folder for administrators to change and everyone to read:
  ; %ProgramData% lets any user add files to a new folder, and a student's
  ; own configuration there would choose every user's results folder.
  ; (The groups by their SIDs, the same in every language of Windows.)
  CreateDirectory "${CONFIG_FOLDER}"
  nsExec::ExecToLog '"$SYSDIR\icacls.exe" "${CONFIG_FOLDER}" /inheritance:r /grant:r *S-1-5-32-544:(OI)(CI)F *S-1-5-18:(OI)(CI)F *S-1-5-32-545:(OI)(CI)RX'
  Pop $0
  ${IfNot} ${FileExists} "${CONFIG_FILE}"
    CopyFiles /SILENT "$INSTDIR\trigger-trainer.conf" "${CONFIG_FILE}"
  ${EndIf}

  ; The Start menu's folder is named in the installer's language; the
  ; uninstaller finds it by the name kept in the registry.
  CreateDirectory "$SMPROGRAMS\$(ProductName)"
  SetOutPath "$INSTDIR\bin"
  CreateShortcut "$SMPROGRAMS\$(ProductName)\$(ProductName).lnk" "$INSTDIR\bin\trigger-trainer.exe" "" \
    "$INSTDIR\bin\trigger-trainer.exe" 0 SW_SHOWNORMAL "" "$(ProductComment)"
  ; The program's windows, which the starter gives the same identity, then
  ; group under this shortcut on the task bar, and pinning pins it.
  nsExec::ExecToLog '"$INSTDIR\lib\trigger-trainer-helper.exe" app-id "$SMPROGRAMS\$(ProductName)\$(ProductName).lnk"'
  Pop $0
  CreateShortcut "$SMPROGRAMS\$(ProductName)\$(ConsoleName).lnk" "$SYSDIR\cmd.exe" \
    '/k "$INSTDIR\lib\teacher-prompt.cmd"' "$SYSDIR\cmd.exe" 0 SW_SHOWNORMAL "" "$(ConsoleComment)"
  CreateShortcut "$SMPROGRAMS\$(ProductName)\$(ConfigName).lnk" "$WINDIR\notepad.exe" '"${CONFIG_FILE}"'
  SetOutPath "$INSTDIR"

  ; trigger-trainer-key and trigger-trainer-class in every new console.
  nsExec::ExecToLog '"$INSTDIR\lib\trigger-trainer-helper.exe" path-add "$INSTDIR\bin"'
  Pop $0
  ${If} $0 != 0
    DetailPrint "$(PathFailed) $INSTDIR\bin"
  ${EndIf}

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "$(ProductName)"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\bin\trigger-trainer.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "StartMenuFolder" "$(ProductName)"
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
  nsExec::ExecToLog '"$INSTDIR\lib\trigger-trainer-helper.exe" path-remove "$INSTDIR\bin"'
  Pop $0

  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "StartMenuFolder"
  ${If} $0 != ""
    Delete "$SMPROGRAMS\$0\*.lnk"
    RMDir "$SMPROGRAMS\$0"
  ${EndIf}

  ; The configuration goes only as it was installed.
  Push "${CONFIG_FILE}"
  Push "$INSTDIR\trigger-trainer.conf"
  Call un.SameFiles
  Pop $0
  ${If} $0 == 1
    Delete "${CONFIG_FILE}"
    RMDir "${CONFIG_FOLDER}"
  ${EndIf}

  ; The installed files by name, and their folders where nothing else is left.
  !include "${GENERATED}\unfiles.nsh"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
