vantaflux-tape 2
check 60 1
tree 60 0000
check 120 2
tree 120 00000000
end 130
