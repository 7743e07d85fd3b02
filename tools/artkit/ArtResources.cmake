# Runs the generators into <build>/tools/artkit/art and embeds what they write. Each kind of art
# is one command, so the kinds are made in parallel and only again when their generator changes.
set(ART ${CMAKE_CURRENT_BINARY_DIR}/art)
file(MAKE_DIRECTORY ${ART})

function(_art_kind kind)
  set(outputs)
  foreach(name IN LISTS ARGN)
    list(APPEND outputs ${ART}/${name})
  endforeach()
  add_custom_command(OUTPUT ${outputs}
    COMMAND vellora_artgen ${ART} ${kind}
    DEPENDS vellora_artgen
    COMMENT "Drawing the ${kind}"
    VERBATIM)
endfunction()

# Card sheets: JPEG 277 to 284 are decks 1 to 8.
set(decks)
foreach(d RANGE 1 8)
  list(APPEND decks deck${d}.jpg)
endforeach()
_art_kind(decks ${decks})
foreach(d RANGE 1 8)
  math(EXPR id "276 + ${d}")
  vellora_resource(TYPE JPEG ID ${id} FILE ${ART}/deck${d}.jpg)
endforeach()

_art_kind(overlay overlay.png)
vellora_tda(ID 253 OUTPUT overlay.tda FRAMES ${ART}/overlay.png)

_art_kind(glyphs glyphs-small.png glyphs-large.png glyphs-golf.png)
vellora_tda(ID 177 OUTPUT glyphs-small.tda STRIP ${ART}/glyphs-small.png COUNT 95)
vellora_tda(ID 175 OUTPUT glyphs-large.tda STRIP ${ART}/glyphs-large.png COUNT 95)
vellora_tda(ID 116 OUTPUT glyphs-golf.tda STRIP ${ART}/glyphs-golf.png COUNT 95)

# The ten game tables, by their JPEG ids.
set(table_ids 256 258 259 260 261 262 263 264 265 267)
set(tables)
foreach(id IN LISTS table_ids)
  list(APPEND tables table-${id}.jpg)
endforeach()
_art_kind(tables ${tables})
foreach(id IN LISTS table_ids)
  vellora_resource(TYPE JPEG ID ${id} FILE ${ART}/table-${id}.jpg)
endforeach()

set(menubar)
foreach(f RANGE 0 5)
  list(APPEND menubar menubar-${f}.png)
endforeach()
set(buttons)
foreach(f RANGE 0 19)
  if(f LESS 10)
    list(APPEND buttons gamebutton-0${f}.png)
  else()
    list(APPEND buttons gamebutton-${f}.png)
  endif()
endforeach()
_art_kind(menu ${menubar} ${buttons} title.jpg previews.jpg spare.png)
list(TRANSFORM menubar PREPEND ${ART}/)
list(TRANSFORM buttons PREPEND ${ART}/)
vellora_tda(ID 269 OUTPUT menubar.tda FRAMES ${menubar})
vellora_tda(ID 201 OUTPUT gamebuttons.tda FRAMES ${buttons})
vellora_tda(ID 183 OUTPUT spare.tda FRAMES ${ART}/spare.png)
vellora_resource(TYPE JPEG ID 266 FILE ${ART}/title.jpg)
vellora_resource(TYPE JPEG ID 275 FILE ${ART}/previews.jpg)

_art_kind(marks indicator-0.png indicator-1.png golfplate.png icon.png hintcursor.png)
vellora_tda(ID 270 OUTPUT indicator.tda FRAMES ${ART}/indicator-0.png ${ART}/indicator-1.png)
vellora_tda(ID 230 OUTPUT golfplate.tda FRAMES ${ART}/golfplate.png)
vellora_resource(TYPE ICON ID 153 FILE ${ART}/icon.png)
# The hint cursor keeps the id of the system's up-arrow cursor; its hot spot is the tip (15, 1).
vellora_resource(TYPE CURSOR ID 32516 FILE ${ART}/hintcursor.png)

# The help and promotion screens: the page help shares with the options, the help column and
# page buttons, the promotion picture, and the manual with CR LF line ends.
set(helpcolumn)
set(pagebuttons)
foreach(f RANGE 0 3)
  list(APPEND helpcolumn ${ART}/helpcolumn-${f}.png)
  list(APPEND pagebuttons ${ART}/pagebutton-${f}.png)
endforeach()
_art_kind(help helppage.png helpcolumn-0.png helpcolumn-1.png helpcolumn-2.png helpcolumn-3.png
          pagebutton-0.png pagebutton-1.png pagebutton-2.png pagebutton-3.png promo.jpg)
vellora_tda(ID 165 OUTPUT helppage.tda FRAMES ${ART}/helppage.png)
vellora_tda(ID 169 OUTPUT helpcolumn.tda FRAMES ${helpcolumn})
vellora_tda(ID 170 OUTPUT pagebuttons.tda FRAMES ${pagebuttons})
vellora_resource(TYPE JPEG ID 257 FILE ${ART}/promo.jpg)
add_custom_command(OUTPUT ${ART}/manual.txt
  COMMAND ${CMAKE_COMMAND} -DIN=${CMAKE_CURRENT_SOURCE_DIR}/Manual.txt -DOUT=${ART}/manual.txt
          -P ${CMAKE_CURRENT_SOURCE_DIR}/CrLf.cmake
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/Manual.txt ${CMAKE_CURRENT_SOURCE_DIR}/CrLf.cmake
  COMMENT "Writing the manual with CR LF line ends"
  VERBATIM)
vellora_resource(TYPE TEXT ID 236 FILE ${ART}/manual.txt)

# The sound effects.
set(wave_ids 136 138 140 143 150 151 152 158 160 161 173 205 211 212 213 220)
set(waves)
foreach(id IN LISTS wave_ids)
  list(APPEND waves ${ART}/sfx-${id}.wav)
endforeach()
add_custom_command(OUTPUT ${waves}
  COMMAND vellora_sfxgen ${ART}
  DEPENDS vellora_sfxgen
  COMMENT "Synthesising the sound effects"
  VERBATIM)
foreach(id IN LISTS wave_ids)
  vellora_resource(TYPE WAVE ID ${id} FILE ${ART}/sfx-${id}.wav)
endforeach()

# The music panel: source buttons 168, arrow rows 171, play/pause/stop 199, small buttons 182,
# and the CD covers 196 and 197.
function(_music_frames var kind count)
  set(files)
  math(EXPR last "${count} - 1")
  foreach(f RANGE 0 ${last})
    if(f LESS 10)
      list(APPEND files music-${kind}-0${f}.png)
    else()
      list(APPEND files music-${kind}-${f}.png)
    endif()
  endforeach()
  set(${var} ${files} PARENT_SCOPE)
endfunction()
_music_frames(music_source source 4)
_music_frames(music_arrows arrows 3)
_music_frames(music_play play 6)
_music_frames(music_buttons buttons 28)
_art_kind(music ${music_source} ${music_arrows} ${music_play} ${music_buttons}
          music-cdcover-1.png music-cdcover-2.png)
foreach(set music_source music_arrows music_play music_buttons)
  list(TRANSFORM ${set} PREPEND ${ART}/)
endforeach()
vellora_tda(ID 168 OUTPUT music-source.tda FRAMES ${music_source})
vellora_tda(ID 171 OUTPUT music-arrows.tda FRAMES ${music_arrows})
vellora_tda(ID 199 OUTPUT music-play.tda FRAMES ${music_play})
vellora_tda(ID 182 OUTPUT music-buttons.tda FRAMES ${music_buttons})
vellora_tda(ID 196 OUTPUT music-cdcover-1.tda FRAMES ${ART}/music-cdcover-1.png)
vellora_tda(ID 197 OUTPUT music-cdcover-2.tda FRAMES ${ART}/music-cdcover-2.png)

# The options screen: command column 163, tabs 164, licence and promotion buttons 252, boxes
# 178, Enable and Disable All 167, talon arrows 180, score-table buttons 231, the deck-list
# picture 255.
set(options_all)
foreach(spec column:9:163 tabs:8:164 bottom:6:252 check:4:178 sound:4:167 talon:4:180
        scores:6:231 deckicon:1:255)
  string(REPLACE ":" ";" parts ${spec})
  list(GET parts 0 kind)
  list(GET parts 1 count)
  list(GET parts 2 id)
  set(frames)
  math(EXPR last "${count} - 1")
  foreach(f RANGE 0 ${last})
    if(f LESS 10)
      list(APPEND frames options-${kind}-0${f}.png)
    else()
      list(APPEND frames options-${kind}-${f}.png)
    endif()
  endforeach()
  list(APPEND options_all ${frames})
  list(TRANSFORM frames PREPEND ${ART}/)
  set(options_${kind} ${frames})
  set(options_id_${kind} ${id})
endforeach()
_art_kind(options ${options_all})
foreach(kind column tabs bottom check sound talon scores deckicon)
  vellora_tda(ID ${options_id_${kind}} OUTPUT options-${kind}.tda FRAMES ${options_${kind}})
endforeach()

# The twelve songs of the default play list, MIDI 237 to 248.
set(songs)
foreach(id RANGE 237 248)
  list(APPEND songs ${ART}/song-${id}.mid)
endforeach()
add_custom_command(OUTPUT ${songs}
  COMMAND vellora_songgen ${ART}
  DEPENDS vellora_songgen
  COMMENT "Composing the songs"
  VERBATIM)
foreach(id RANGE 237 248)
  vellora_resource(TYPE MIDI ID ${id} FILE ${ART}/song-${id}.mid)
endforeach()

# Contact sheets of the decks and screenshots of the tables, for looking at: not part of `all`.
add_custom_target(art_sheets
  COMMAND vellora_artsheets ${ART} ${ART}/sheets
  DEPENDS vellora_artsheets ${ART}/overlay.png ${ART}/deck1.jpg ${ART}/table-262.jpg
          ${ART}/glyphs-small.png ${ART}/indicator-0.png ${ART}/golfplate.png ${ART}/title.jpg
  COMMENT "Rendering contact sheets into ${ART}/sheets"
  VERBATIM)
