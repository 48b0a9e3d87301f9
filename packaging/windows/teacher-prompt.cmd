@rem SPDX-License-Identifier: GPL-3.0-or-later
@echo off
rem The Start menu's command prompt for teachers: the commands' folder first
rem on PATH (a console opened before the installation has the old PATH), in
rem the user's own folder.
title trigger-trainer
set "PATH=%~dp0..\bin;%PATH%"
cd /d "%USERPROFILE%"
echo.
echo   trigger-trainer-key --help
echo   trigger-trainer-class --help
echo.
