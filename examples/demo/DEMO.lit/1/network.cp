BRCH id 'R1' cp 1 ct bc
TBLE
2000 90 <
tble brch
BRCH id 'R2' cp 1 ct bc
TBLE
2500 90 <
tble brch
BRCH id 'R3' cp 1 ct bc
TBLE
750 0 <
tble brch
BRCH id 'R4' cp 1 ct bc
TBLE
1250 143.13 <
tble brch
